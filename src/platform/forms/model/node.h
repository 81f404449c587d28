#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/binding.h"
#include "platform/forms/control.h"

class QWidget;

namespace orvak::forms {
class Desktop;
}

namespace orvak::forms::detail {

class Screen;

/// Where on a control the mouse was pressed.
struct Click {
    static constexpr int whole = -1;
    static constexpr int lookupButton = -2;

    /// A caret position, an option, a tab or a column.
    int part = whole;
    /// Among the grid's rows on show.
    int row = -1;
    bool twice = false;
};

/// What stands behind a `Control`. The view reads only what `refresh` has worked out, so drawing runs no hook.
class Node {
public:
    enum class Kind {
        column,
        row,
        group,
        banner,
        tiles,
        pages,
        spacer,
        field,
        label,
        keyHint,
        button,
        tile,
        image,
        viewer,
        grid
    };

    Node(Screen& screen, Node* parent, Kind kind) : screen{screen}, parent{parent}, kind{kind} {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    /// Makes a child and the handle by which a screen's code holds it.
    template <class Handle, class Made, class... Arguments>
    Handle& add(Arguments&&... arguments) {
        auto child = std::make_unique<Made>(screen, this, std::forward<Arguments>(arguments)...);
        child->handle = std::make_unique<Handle>(*child);
        return static_cast<Handle&>(*adopt(std::move(child)).handle);
    }

    bool isVisible() const;
    bool isEnabled() const;
    /// False behind a tab other than the current one.
    bool isOnShownPage() const;
    bool isInside(const Node& ancestor) const;
    /// Whether the focus may rest on it, `canEnter` aside.
    bool isAvailable() const { return takesFocus() && isVisible() && isEnabled(); }

    virtual void refresh();
    virtual bool takesFocus() const { return false; }
    /// The node whose key bindings come first while this one has the focus.
    virtual Node& innermost() { return *this; }
    virtual Passage passage(Key key) const;

    /// The focus has come, or has been sent back by a check.
    virtual void prepare() {}
    virtual void entered() {}
    virtual void departed(Key) {}
    /// Gives up typing that Esc should undo before it means anything else.
    virtual bool cancelTyping() { return false; }
    /// What the user must be told before his next key or click counts, such as typing that went with its row.
    virtual std::optional<std::string> takeNotice() { return std::nullopt; }
    /// A key or click is about to count while the focus is here: what it would act on unseen, such as a grid row that
    /// went or changed since it was drawn, becomes a notice (`takeNotice`), and the key or click goes nowhere.
    virtual void lookBefore(Key) {}
    /// Whether the key goes nowhere, as keys typed on after a notice do until the user aims again.
    virtual bool dropsKey(Key) { return false; }
    /// Stores what was typed before `owner`'s binding for `key` runs. False keeps it from running.
    virtual bool storeFor(Key /*key*/, const Node& /*owner*/) { return true; }
    /// Stores what was typed and, if `checked`, asks the hooks.
    virtual Verdict tryLeave(Key key, bool checked);
    /// False for a key that means nothing to it.
    virtual bool press(Key key);
    virtual void click(const Click& click);

    Screen& screen;
    Node* const parent;
    const Kind kind;
    ControlSettings settings;
    std::vector<std::unique_ptr<Node>> children;
    std::unique_ptr<Control> handle;
    bool captionsBeside = false;
    /// As of the last refresh.
    bool drawnVisible = true;
    bool drawnEnabled = true;

private:
    Node& adopt(std::unique_ptr<Node> child);
};

/// Whether a key typed while the user has not aimed since a notice goes nowhere, with a beep: what is typed on, blind,
/// acts on nothing. Esc and Tab leave, and a chord with Alt names a button or a menu: none of them is typed into a row,
/// and they pass. A key that moves the cursor aims again, and passes.
bool dropsUnaimed(Key key, bool& aimed, Desktop& desktop);

/// Runs a hook, if there is one, from a copy: it may replace itself.
template <class... Arguments>
void call(std::function<void(Arguments...)> hook,  // NOLINT(performance-unnecessary-value-param)
          Arguments... arguments) {
    if (hook) hook(arguments...);
}

class LabelNode : public Node {
public:
    LabelNode(Screen& screen, Node* parent, Binding<std::string> source, Key key = Key::none)
        : Node{screen, parent, key == Key::none ? Kind::label : Kind::keyHint}, source{std::move(source)}, key{key} {}

    void refresh() override;
    void click(const Click& click) override;

    Binding<std::string> source;
    /// What a key hint stands for.
    Key key;
    std::string text;
};

class ButtonNode : public Node {
public:
    ButtonNode(Screen& screen, Node* parent, Kind kind, Action action)
        : Node{screen, parent, kind}, action_{std::move(action)} {}

    bool takesFocus() const override { return true; }
    bool press(Key key) override;
    void click(const Click& click) override;

    Key shortcut = Key::none;
    bool unchecked = false;
    /// A picture file that a tile shows in place of its icon.
    std::string picture;

private:
    void moveAmongTiles(int rows);

    Action action_;
};

class PagesNode : public Node {
public:
    PagesNode(Screen& screen, Node* parent) : Node{screen, parent, Kind::pages} {}

    void click(const Click& click) override;
    /// Turns to the next usable page on that side, as a click on its tab would.
    void turnBy(int step);
    /// Turns to the page that holds `node`.
    void reveal(const Node& node);

    int current = 0;
    Action onTurn;
};

/// A picture or a viewer.
class DocumentNode : public Node {
public:
    enum class Type { picture, text, html, pdf, widget };

    DocumentNode(Screen& screen, Node* parent, Kind kind) : Node{screen, parent, kind} {}

    bool takesFocus() const override { return kind == Kind::viewer; }
    bool press(Key key) override;
    void setContents(Type newType, std::string newContents);

    Type type = Type::text;
    std::string contents;
    std::function<QWidget*()> makeWidget;
    /// What tests and scripts read in a widget, made only when they read it.
    std::function<std::string()> readWidget;
    /// Rises with every change of the contents.
    int version = 0;
    /// Keys that the view has yet to scroll by.
    std::vector<Key> scrolling;
    /// Of a viewer: its size as the view last drew it, in pixels.
    int shownWidth = 0;
    int shownHeight = 0;
};

}  // namespace orvak::forms::detail
