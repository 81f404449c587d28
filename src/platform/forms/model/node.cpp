/*
 * Answers for the nodes of a form's tree whether they can be seen and used, and turns keys and
 * clicks on labels, buttons, page sets and documents into actions or requests for the focus.
 * Visibility and ability come in two forms: asked live up the chain of parents, or kept in the
 * drawn flags that `refresh` sets from the top down. Clicks that would move the focus or turn a
 * page first let the focus refuse, and a refusal ends the click.
 */
#include "platform/forms/model/node.h"

#include <algorithm>

#include "platform/forms/desktop.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms::detail {
namespace {

bool ownVisibility(const ControlSettings& settings) {
    return settings.shown && (!settings.visibleWhen || settings.visibleWhen());
}

bool ownAbility(const ControlSettings& settings) {
    return settings.enabled && (!settings.enabledWhen || settings.enabledWhen());
}

/// The keys that move the cursor, and so aim it again at a row on show.
bool movesCursor(Key key) {
    return key == Key::up || key == Key::down || key == Key::pageUp || key == Key::pageDown || key == Key::home ||
           key == Key::end || key == ctrl(Key::home) || key == ctrl(Key::end) || key == Key::left || key == Key::right;
}

}  // namespace

// True means that the key is swallowed with a beep. Escape, Tab, back-tab and Alt keys pass but
// leave `aimed` false, so after Tab a letter is still dropped; after Down, which sets `aimed`, it
// passes.
bool dropsUnaimed(Key key, bool& aimed, Desktop& desktop) {
    const bool withAlt = (static_cast<std::uint32_t>(key) & altBit) != 0;
    if (aimed || key == Key::escape || key == Key::tab || key == Key::backTab || withAlt) return false;
    if (movesCursor(key)) {
        aimed = true;
        return false;
    }
    desktop.beep();
    return true;
}

// The reference stays good as more children come: the vector moves only the pointers, not the
// nodes.
Node& Node::adopt(std::unique_ptr<Node> child) {
    children.push_back(std::move(child));
    screen.enrol(*children.back());
    return *children.back();
}

bool Node::isVisible() const {
    return (!parent || parent->isVisible()) && ownVisibility(settings);
}

bool Node::isEnabled() const {
    return (!parent || parent->isEnabled()) && ownAbility(settings);
}

// With page sets nested in one another, the page must be the current one at each level.
bool Node::isOnShownPage() const {
    if (!parent) return true;
    const auto* pages = dynamic_cast<const PagesNode*>(parent);
    return (!pages || pages->children[static_cast<std::size_t>(pages->current)].get() == this) &&
           parent->isOnShownPage();
}

bool Node::isInside(const Node& ancestor) const {
    return this == &ancestor || (parent && parent->isInside(ancestor));
}

// The parent's flags must be set before its children read them, so a node's own flags come before
// the recursion.
void Node::refresh() {
    drawnVisible = (!parent || parent->drawnVisible) && ownVisibility(settings);
    drawnEnabled = (!parent || parent->drawnEnabled) && ownAbility(settings);
    for (const auto& child : children) child->refresh();
}

Passage Node::passage(Key key) const {
    return settings.policy ? settings.policy(key) : Passage::check;
}

Verdict Node::tryLeave(Key key, bool checked) {
    return checked ? LeaveHook{settings.onLeave}.ask(key) : Verdict::goOn();
}

bool Node::press(Key) {
    return false;
}

void Node::click(const Click& click) {
    if (takesFocus() && !screen.focus().takeByClick(*this)) return;
    if (click.twice) call(settings.onDoubleClick);
}

// The source is not asked while the label is hidden, so the text then stays as last read.
void LabelNode::refresh() {
    Node::refresh();
    if (drawnVisible) text = source.get();
}

void LabelNode::click(const Click& click) {
    if (key == Key::none) return Node::click(click);
    screen.dispatch(key);
}

bool ButtonNode::press(Key key) {
    if (key == Key::enter || key == Key::space) {
        call(action_);
    } else if (key == Key::left || key == Key::right) {
        screen.focus().leave(key);
    } else if (parent->kind == Kind::tiles && (key == Key::up || key == Key::down)) {
        moveAmongTiles(key == Key::up ? -1 : 1);
    } else if (parent->kind == Kind::tiles && (key == Key::home || key == Key::end)) {
        Node* outermost = nullptr;
        // Home keeps the first available tile, as `outermost` is then set; End overwrites it up to
        // the last.
        for (const auto& tile : parent->children) {
            if (tile->isAvailable() && (key == Key::end || !outermost)) outermost = tile.get();
        }
        if (outermost) screen.focus().request(*outermost);
    } else {
        return false;
    }
    return true;
}

// Hidden tiles take up no place, while disabled ones do and are stepped over in the same column.
// With a width of 3, Down from index 1 tries 4, then 7, and stays put when the tiles run out.
void ButtonNode::moveAmongTiles(int rows) {
    std::vector<Node*> tiles;
    for (const auto& tile : parent->children) {
        if (tile->isVisible()) tiles.push_back(tile.get());
    }
    const std::ptrdiff_t step = std::ptrdiff_t{rows} * parent->settings.width;
    const std::ptrdiff_t here = std::ranges::find(tiles, this) - tiles.begin();
    for (auto index = here + step; index >= 0 && index < std::ssize(tiles); index += step) {
        Node& tile = *tiles[static_cast<std::size_t>(index)];
        if (tile.isAvailable()) return screen.focus().request(tile);
    }
}

void ButtonNode::click(const Click&) {
    auto& focus = screen.focus();
    // Without a check or a move of the focus where `unchecked` is set; a button that may not be
    // entered has the check made where the focus stands.
    if (unchecked) {
        screen.storeUnchecked();
    } else if (settings.canEnter && !settings.canEnter()) {
        if (!focus.checkInPlace()) return;
    } else if (!focus.takeByClick(*this)) {
        return;
    }
    call(action_);
}

// `current` is left alone here; `reveal` changes it.
void PagesNode::click(const Click& click) {
    if (click.part < 0 || click.part == current) return;
    Node& page = *children.at(static_cast<std::size_t>(click.part));
    if (page.isVisible() && page.isEnabled() && screen.focus().checkInPlace()) screen.focus().request(page);
}

void PagesNode::turnBy(int step) {
    const auto count = static_cast<int>(children.size());
    for (int distance = 1; distance < count; ++distance) {
        // Adding `count` keeps the index from going negative for a step of -1: of 4 pages, from 0,
        // it tries 3, 2, then 1, and never the current one.
        const int index = (current + count + step * distance) % count;
        const Node& page = *children[static_cast<std::size_t>(index)];
        if (page.isVisible() && page.isEnabled()) return click({.part = index});
    }
}

void PagesNode::reveal(const Node& node) {
    const auto page = std::ranges::find_if(children, [&](const auto& child) { return node.isInside(*child); });
    const auto index = static_cast<int>(page - children.begin());
    // `current` is already the new page when `onTurn` runs, and a node outside all the pages
    // changes nothing.
    if (page != children.end() && std::exchange(current, index) != index) call(onTurn);
}

bool DocumentNode::press(Key key) {
    // The range test relies on the order of the `Key` values from `up` to `pageDown`; the keys are
    // only queued here.
    if (key < Key::up || key > Key::pageDown) return false;
    scrolling.push_back(key);
    return true;
}

void DocumentNode::setContents(Type newType, std::string newContents) {
    type = newType;
    contents = std::move(newContents);
    // Goes up even when the new contents equal the old.
    ++version;
}

}  // namespace orvak::forms::detail
