#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/forms/field.h"
#include "platform/forms/model/editor.h"
#include "platform/forms/model/node.h"
#include "platform/forms/row_source.h"

namespace orvak::forms::detail {

class GridNode;

/// A field of a screen, or a column of a grid with the typing in its current cell.
class FieldNode : public Node {
public:
    template <class T>
    FieldNode(Screen& screen, Node* parent, ValueFormat format, const Binding<T>& binding)
        : Node{screen, parent, Kind::field}, format{std::move(format)}, read_{[binding] {
              return Value{binding.get()};
          }} {
        if (binding.writable()) write_ = [binding](const Value& value) { binding.set(std::get<T>(value)); };
    }

    bool isColumn() const { return parent->kind == Kind::grid; }
    bool isWritable() const { return write_ && !readOnly; }
    /// What is typed, or else what is stored.
    Value value() const;
    Value stored() const { return read_(); }
    /// What the program put there: the stored value, or where it still stands as the user typed it, what it was
    /// before he typed.
    Value storedByProgram() const;
    void set(const Value& value);
    /// As if the user had typed it.
    void typeOver(const Value& value);
    /// Writes what was typed, if it is a value at all.
    void store();
    /// Tells the user when what was typed is no value.
    bool verifyTyping();
    /// What the messages about its value call it: its caption, else what `spokenName` says, else its name.
    std::string nameInMessages() const;
    /// Has the next refresh show the value anew.
    void forget() { loaded_.reset(); }
    /// How many times the program has put another value behind the field since it was first shown, not counting what
    /// the user stored nor `set`: it grows when a screen loads another record or clears itself for the next, even
    /// where that shows the very values of before.
    int programWrites() const;

    void refresh() override;
    bool takesFocus() const override { return isWritable() && !isColumn(); }
    void entered() override;
    std::optional<std::string> takeNotice() override;
    void lookBefore(Key key) override;
    bool dropsKey(Key key) override;
    Passage passage(Key key) const override;
    void prepare() override;
    void departed(Key) override { forget(); }
    bool storeFor(Key key, const Node& owner) override;
    Verdict tryLeave(Key key, bool checked) override;
    bool press(Key key) override;
    void click(const Click& click) override;

    ValueFormat format;
    Editor editor{format};
    Action onChange;
    Action onHeadingLeft;
    bool readOnly = false;
    /// For a field whose caption stands elsewhere, as a column's heading above it.
    std::function<std::string()> spokenName;
    bool hasLookup = false;
    /// As of the last refresh; `choice` is 1 for a ticked box.
    std::string shown;
    int choice = -1;
    /// The grid whose current row the field reads and writes, for a field outside it (`Field::beside`).
    GridNode* besideOf = nullptr;

private:
    /// Of a field beside a grid: whether the row that it showed, or that its typing began over, went from under the
    /// grid's cursor or changed since; `notice_` then tells it, where the source can.
    bool besideRowLeft();
    /// The typing goes, and the field shows the grid's current row anew.
    void dropTypingBeside();
    /// The typing begins over the row on show: the source keeps it as it is, to tell a change made to it since.
    void beginTypingBeside();
    void holdShownRow();
    void load(const Value& value);
    bool pressHere(Key key);
    bool pressInFlag(Key key);
    bool pressInChoices(Key key);
    void dropDown();
    void change(const Value& value);

    std::function<Value()> read_;
    std::function<void(const Value&)> write_;
    /// The stored value that the editor started from.
    std::optional<Value> loaded_;
    /// What the user last stored here, and what the program had stored before he began.
    std::optional<Value> typed_;
    Value untyped_;
    /// The value as the field last saw it, and the program's writes seen so far (`programWrites`).
    mutable std::optional<Value> seen_;
    mutable int programWrites_ = 0;
    /// Beside a grid: the row whose value the field shows, whether the source keeps it for the typing begun over it,
    /// what tells that it went or changed until that is told, and whether the user has aimed since.
    std::optional<RowSource::Bookmark> heldRow_;
    bool typingHeld_ = false;
    std::optional<std::string> notice_;
    bool aimed_ = true;
};

/// Adds a field to a panel, or a column to a grid.
template <class T>
Field<T>& addField(Node& parent, std::string caption, const Binding<T>& binding, ValueFormat format) {
    const auto align = format.isNumeric() ? Align::right : Align::left;
    if (format.isNumeric() && binding.column()) format.column = binding.column();
    return parent.add<Field<T>, FieldNode>(std::move(format), binding).caption(std::move(caption)).align(align);
}

ValueFormat integerFormat(int digits);
ValueFormat dateFormat();

}  // namespace orvak::forms::detail
