/*
 * Carries a field's value between the program's binding and the user. read_ supplies what is
 * stored, load puts it into the editor and on show, and typed text waits in the editor until store
 * hands it to change, while boxes and lists go to change at once. loaded_ keeps what the editor
 * started from, so refresh reloads only when the stored value differs from it or forget has
 * emptied it. seen_ tells the program's writes from the user's, so set and change bring it up to
 * date before and after they write.
 */
#include "platform/forms/model/field_node.h"

#include <algorithm>
#include <utility>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/model/screen.h"
#include "platform/forms/number_messages.h"

namespace orvak::forms::detail {

using FormatKind = ValueFormat::Kind;

// The picture stops at nine nines because 999,999,999 fits a 32-bit int and ten nines would not:
// asked for 12 digits, the field takes 9.
ValueFormat integerFormat(int digits) {
    constexpr int mostThatAlwaysFit = 9;
    return {.kind = FormatKind::integer,
            .picture = repeat("9", static_cast<std::size_t>(std::min(digits, mostThatAlwaysFit)))};
}

ValueFormat dateFormat() {
    return {.kind = FormatKind::date, .picture = "99/99/9999"};
}

Value FieldNode::value() const {
    if (editor.changed()) {
        if (auto typed = editor.value()) return *typed;
        // A date that does not exist reads as none; a refused number leaves the value that is stored.
        if (format.kind == FormatKind::date) return Date{};
    }
    auto value = read_();
    // Only stored text loses its trailing blanks here; stored() still returns them.
    if (auto* text = std::get_if<std::string>(&value)) *text = trimRight(*text);
    return value;
}

// A write made behind the field earlier is counted first; then seen_ takes the value read back, so
// that this one is not counted.
void FieldNode::set(const Value& value) {
    (void)programWrites();
    if (!write_) {
        // Without a writer the field turns into a constant: the binding is not read again.
        read_ = [value] { return value; };
    } else {
        write_(value);
    }
    load(read_());
    seen_ = read_();
}

int FieldNode::programWrites() const {
    Value now = read_();
    // Writes are found by comparing, so the first call only records, two writes between two calls
    // count as one, and a value changed and put back in between counts as none.
    if (seen_ && now != *seen_) ++programWrites_;
    seen_ = std::move(now);
    return programWrites_;
}

void FieldNode::typeOver(const Value& value) {
    if (!format.isTyped()) return change(value);
    // The stored value is loaded first so that loaded_ matches it; otherwise the next refresh
    // would see a difference and load over the typing.
    load(read_());
    editor.load(value);
    editor.setChanged(true);
    beginTypingBeside();
}

void FieldNode::load(const Value& value) {
    loaded_ = value;
    editor.load(value);
    shown = format.show(value);
    if (const auto* flag = std::get_if<bool>(&value)) choice = *flag ? 1 : 0;
    if (const auto* index = std::get_if<int>(&value)) choice = *index;
}

Value FieldNode::storedByProgram() const {
    Value value = read_();
    // The program stores 5 and the user makes it 7: this answers 5 while 7 stands, and 8 once the
    // program writes 8.
    return typed_ && value == *typed_ ? untyped_ : value;
}

void FieldNode::change(const Value& value) {
    const auto before = read_();
    // Storing the value already there writes nothing and does not run onChange.
    if (value == before) return;
    (void)programWrites();
    write_(value);
    const auto after = read_();
    seen_ = after;  // the user's, not the program's
    // Only a value that the user did not store becomes untyped_: from 5 he stores 7, then 9, and
    // it stays 5; had the program put 8 in between, it would become 8.
    if (!typed_ || before != *typed_) untyped_ = before;
    typed_ = after;
    // Where the binding stored something other than it was given, loaded_ keeps the older value,
    // so that refresh can notice the difference.
    if (after == value) {
        loaded_ = after;
        shown = format.show(after);
    }
    // choice is set by load alone, so a box or list needs the next refresh to load it even though
    // loaded_ already matches.
    if (!format.isTyped()) forget();
    call(onChange);
}

void FieldNode::store() {
    const auto typed = editor.changed() ? editor.value() : std::nullopt;
    // Typing that makes no value stays in the editor, still marked as changed.
    if (!typed) return;
    if (besideRowLeft()) {
        // Never into the row that took its place: told now, as the leaving is what found it.
        dropTypingBeside();
        if (auto notice = takeNotice()) screen.desktop().message(*notice);
        return;
    }
    // Both marks go before the write, as change runs onChange: a hook that asks for value() then
    // gets what is stored, and a store called from it finds nothing to do.
    typingHeld_ = false;
    editor.setChanged(false);
    try {
        change(*typed);
    } catch (...) {
        forget();  // The screen must not go on showing what could not be written.
        throw;
    }
}

bool FieldNode::verifyTyping() {
    const auto refusal = editor.changed() ? editor.refusal() : Editor::Refusal::none;
    if (refusal == Editor::Refusal::none) return true;
    const std::string typed = encodeUtf8(editor.text());
    const std::string field = nameInMessages();
    // The date message stands unless one of the refusals below replaces it.
    std::string why = notADateMessage(typed, field);
    if (refusal == Editor::Refusal::noTime) why = notATimeMessage(typed, field);
    if (refusal == Editor::Refusal::tooWide) why = tooWideMessage(typed, field);
    if (refusal == Editor::Refusal::notNumber) why = notANumberMessage(typed, field);
    screen.desktop().message(why, {.icon = Icon::warning});
    return false;
}

std::string FieldNode::nameInMessages() const {
    if (!settings.caption.empty()) return replaceAll(settings.caption, "&", "");
    if (spokenName) return trim(spokenName());
    return settings.name;
}

void FieldNode::refresh() {
    Node::refresh();
    if (isColumn()) return;
    if (isWritable()) (void)programWrites();  // a display only follows the rest
    if (!drawnVisible) return;
    // What is typed beside a grid waits for the next key to be judged against the row that it was typed over.
    if (besideOf && editor.changed()) return;
    // The held row follows the grid only while the focus is elsewhere. With the focus here it
    // stays, so that besideRowLeft can tell that the grid has moved.
    if (besideOf && screen.focus().current() != this) holdShownRow();
    if (const auto value = read_(); value != loaded_) load(value);
}

Passage FieldNode::passage(Key key) const {
    // A screen's policy is meant for its fields; in a grid it would take the arrow keys away.
    for (const Node* node = this; node; node = isColumn() ? nullptr : node->parent) {
        if (node->settings.policy) return node->settings.policy(key);
    }
    return Passage::check;
}

void FieldNode::prepare() {
    load(read_());
}

bool FieldNode::storeFor(Key, const Node&) {
    store();
    return true;
}

// Unchecked, typing that makes no value is passed over by store instead of holding the user. The
// write comes before the base's verdict, so a stay from there finds it already done.
Verdict FieldNode::tryLeave(Key key, bool checked) {
    if (checked && !verifyTyping()) return Verdict::stay();
    store();
    return Node::tryLeave(key, checked);
}

bool FieldNode::press(Key key) {
    if (besideOf && !editor.changed() && format.isTyped()) {
        const bool typed = pressHere(key);
        // Asked after the key, since one that only moves the caret begins no typing.
        if (editor.changed()) beginTypingBeside();
        return typed;
    }
    return pressHere(key);
}

bool FieldNode::pressHere(Key key) {
    if (key == Key::left && editor.atStart() && passage(key) == Passage::pass && !isColumn()) {
        screen.focus().leave(key);
        return true;
    }
    if (format.kind == FormatKind::yesNo || format.kind == FormatKind::check) return pressInFlag(key);
    if (!format.isTyped()) return pressInChoices(key);
    if (key == ctrl('C')) {
        // In a password field the key is taken but nothing is copied.
        if (!format.password) screen.desktop().copyToClipboard(format.show(value()));
        return true;
    }
    const Editor::Pressed pressed = editor.press(key);
    // A key refused rings, so that one typed blind is not taken for typed.
    if (pressed == Editor::Pressed::refused) screen.desktop().beep();
    return pressed != Editor::Pressed::notMine;
}

bool FieldNode::pressInFlag(Key key) {
    const auto letter = upper(characterOf(key));
    if (!isOneOf(letter, {"S", "N", " "})) return false;
    change(key == Key::space ? !std::get<bool>(read_()) : letter == "S");
    return true;
}

bool FieldNode::pressInChoices(Key key) {
    const auto count = static_cast<int>(format.choices.size());
    const int current = std::get<int>(read_());
    if (count == 0) return false;
    if (format.kind == FormatKind::dropDown && (key == Key::space || key == Key::f4 || key == alt(Key::down))) {
        dropDown();
        return true;
    }
    if (key >= Key::up && key <= Key::right) {
        const int next = current + (isBackward(key) ? -1 : 1);
        // Arrows do not wrap: at either end the key is returned unused.
        if (next < 0 || next >= count) return false;
        change(next);
        return true;
    }
    for (int distance = 1; isCharacter(key) && distance <= count; ++distance) {
        // The search starts after the current choice and comes to it last: with 3 choices and
        // current 1 it tries 2, 0, 1. With none chosen, -1, it starts at 0. Space takes the first
        // one tried.
        const int index = (std::max(current, -1) + distance) % count;
        const auto initial = left(format.choices[static_cast<std::size_t>(index)], 1);
        if (key != Key::space && !equalIgnoringCase(initial, characterOf(key))) continue;
        change(index);
        return true;
    }
    return false;
}

void FieldNode::dropDown() {
    Menu menu;
    for (int index = 0; const auto& caption : format.choices) {
        // A doubled ampersand keeps one in the caption as plain text. index is captured by value,
        // as the loop goes on counting.
        menu.item(replaceAll(caption, "&", "&&"), [this, index] { change(index); })
            .icon(index == choice ? Icon::check : Icon::none);
        ++index;
    }
    screen.desktop().popup(menu);
}

void FieldNode::click(const Click& click) {
    aimed_ = true;
    // Read before the focus is taken, which would make it true: the click that brings the focus to
    // a one-line field does not place the caret.
    const bool hadFocus = screen.focus().current() == this;
    if (takesFocus() && !screen.focus().takeByClick(*this)) return;
    // This comes before the next test so that a display, which takes no focus, still answers a
    // double click.
    if (click.twice && settings.onDoubleClick) return call(settings.onDoubleClick);
    if (!takesFocus()) return;

    if (click.part == Click::lookupButton) {
        // The button opens the list; it is not a click in the field.
        return screen.dispatch(Key::f2);
    }
    if (format.kind == FormatKind::check || format.kind == FormatKind::dropDown) {
        press(Key::space);
    } else if (format.kind == FormatKind::options && click.part >= 0) {
        change(click.part);
    } else if (click.twice || click.part == Click::whole) {
        editor.press(ctrl('A'));
    } else if (hadFocus || format.kind == FormatKind::memo) {
        editor.placeCaret(static_cast<std::size_t>(click.part));
    }
    if (!click.twice && settings.onClick) call(settings.onClick);
}

}  // namespace orvak::forms::detail
