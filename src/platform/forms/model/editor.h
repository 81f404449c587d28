#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/key.h"
#include "platform/forms/model/value_format.h"

namespace orvak::forms::detail {

/// The typing in one field: its characters, the caret, and whether the whole is selected.
class Editor {
public:
    /// A line of a memo, as positions in `text()`.
    struct Line {
        std::size_t start = 0;
        std::size_t end = 0;
    };

    explicit Editor(const ValueFormat& format) : format_{format} {}

    /// Starts afresh, with everything selected.
    void load(const Value& value);
    enum class Pressed {
        notMine,  ///< a key that is not the editor's
        taken,    ///< typed, or swallowed by a field that is full
        refused,  ///< a character that the field cannot take, such as a letter in a number: what was there stays
    };
    Pressed press(Key key);
    /// `position` counts in `text()`.
    void placeCaret(std::size_t position);

    /// Why what is typed is no value of the field.
    enum class Refusal {
        none,
        noDate,     ///< a date that does not exist
        noTime,     ///< an hour of the day that does not exist, as "25:61"
        notNumber,  ///< a point that stands elsewhere than between thousands, as in "2.75"
        tooWide,    ///< more whole digits than the picture has places for
    };
    Refusal refusal() const;
    /// Nothing while `refusal` has a reason.
    std::optional<Value> value() const;
    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    /// With the mask's literals, or dots for a password.
    std::u32string text() const;
    std::size_t caret() const;
    bool selected() const { return selected_; }
    bool atStart() const { return selected_ || caret_ == 0; }
    std::vector<Line> lines() const;
    std::size_t caretLine() const;

private:
    /// Each false for a character that the field cannot take.
    bool type(char32_t character);
    /// Types at the caret, over no selection.
    bool typeHere(char32_t character);
    bool typeInMask(char32_t character);
    bool typeInNumber(char32_t character);
    void erase(std::size_t position);
    void moveCaret(std::size_t position);
    bool moveByLine(int step);
    std::size_t capacity() const;
    /// Where each position to type in lies in the mask.
    std::vector<std::size_t> maskPositions() const;

    const ValueFormat& format_;
    /// Without the mask's literals.
    std::u32string typed_;
    std::size_t caret_ = 0;
    bool selected_ = true;
    bool changed_ = false;
};

}  // namespace orvak::forms::detail
