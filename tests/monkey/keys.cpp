/*
 * Turns random draws into the next move for a screen or a message box. The round asks for an
 * answer when a message is on top and for an ordinary move otherwise, then plays what it gets.
 * Every draw comes from the one generator that the seed started, so the number and order of draws
 * decide all later moves: a die added, dropped or swapped changes what a known seed plays.
 */
#include "monkey/keys.h"

#include <array>
#include <string_view>

#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace orvak::monkey {
namespace {

using forms::ControlSnapshot;
using forms::Key;
using forms::Snapshot;

/// Out of a hundred moves.
constexpr std::size_t typing = 34;
constexpr std::size_t words = 6;
constexpr std::size_t entering = 15;
constexpr std::size_t moving = 20;
constexpr std::size_t functionKeys = 10;
constexpr std::size_t chords = 6;
constexpr std::size_t clicks = 6;
// The eight shares add up to 99, so only a roll of 99 closes the window. Raising one share without
// lowering another would leave no roll for that.
constexpr std::size_t leaving = 2;
// The rest closes the window.

constexpr std::array movingKeys{Key::tab,   Key::backTab,   Key::up,     Key::down,   Key::left,
                                Key::right, Key::home,      Key::end,    Key::pageUp, Key::pageDown,
                                Key::del,   Key::backspace, Key::insert, Key::space};
constexpr std::array functionKeysInOrder{Key::f1, Key::f2, Key::f3, Key::f4,  Key::f5,  Key::f6,
                                         Key::f7, Key::f8, Key::f9, Key::f10, Key::f11, Key::f12};
constexpr std::array chordedKeys{Key::tab, Key::enter, Key::del, Key::home, Key::end, Key::pageUp, Key::pageDown};
/// Digits, and the letters and signs that codes, dates, values and answers are typed with.
constexpr std::string_view digits = "0123456789";
// S and N stand here in both cases besides the alphabet, so 6 of the 30 picks are one of them.
constexpr std::string_view letters = "SNsnABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view signs = ",.-/*+ :%@";
// Two bytes each in UTF-8, so these must be decoded before one is picked; the other sets are ASCII
// and can be picked by byte.
constexpr std::string_view accented = "çãéÇÃÉ";
/// Products, customers, suppliers, sellers, the shop's day and amounts, as a user types them.
constexpr std::array knownWords{"1001",  "1002", "1006", "0000000",  "0100001", "0100003", "0100004",
                                "01001", "000",  "001",  "10032026", "1",       "12,50",   "2"};

}  // namespace

// The row goes before the header, so that a header with blanks in it still ends the line.
std::string Move::describe() const {
    switch (kind) {
        case Kind::key:
            return "key " + forms::nameOf(key);
        case Kind::word:
            return "type " + caption;
        case Kind::click:
            return "click " + caption;
        case Kind::clickCell:
            return format("cell {} {}", row, caption);
        case Kind::closeWindow:
            return "close";
        case Kind::otherWindow:
            return "window";
    }
    return {};
}

// Each share is taken off the roll before the next is tried, so the tests must keep this order. A
// roll of 60 leaves 26 after typing, 20 after the words and 5 after Enter, which is below 20 and
// gives a moving key.
Move Monkey::next(const Snapshot& top) {
    std::size_t roll = below(100);
    if (roll < typing) return {.key = typed()};
    roll -= typing;
    if (roll < words) return {.kind = Move::Kind::word, .caption = knownWords.at(below(knownWords.size()))};
    roll -= words;
    if (roll < entering) return {.key = Key::enter};
    roll -= entering;
    if (roll < moving) return {.key = movingKeys.at(below(movingKeys.size()))};
    roll -= moving;
    if (roll < functionKeys) {
        const Key key = functionKeysInOrder.at(below(functionKeysInOrder.size()));
        // One function key in four is pressed with Shift.
        return {.key = below(4) == 0 ? forms::shift(key) : key};
    }
    roll -= functionKeys;
    if (roll < chords) return {.key = chord()};
    roll -= chords;
    if (roll < clicks) return click(top);
    roll -= clicks;
    if (roll < leaving) return {.key = Key::escape};
    return {.kind = Move::Kind::closeWindow};
}

// Of ten keys, five are digits, three letters, one a sign and one an accented letter, on average.
Key Monkey::typed() {
    const std::size_t roll = below(10);
    if (roll < 5) return forms::keyOf(static_cast<char32_t>(digits.at(below(digits.size()))));
    if (roll < 8) return forms::keyOf(static_cast<char32_t>(letters.at(below(letters.size()))));
    if (roll < 9) return forms::keyOf(static_cast<char32_t>(signs.at(below(signs.size()))));
    const std::u32string characters = decodeUtf8(accented);
    return forms::keyOf(characters.at(below(characters.size())));
}

// Alt or Ctrl with equal chance, on a letter two times in three. The draws are held in named
// values so that their order stays fixed.
Key Monkey::chord() {
    const bool withAlt = below(2) == 0;
    const bool ofLetter = below(3) != 0;
    const Key key =
        ofLetter ? forms::keyOf(static_cast<char32_t>('A' + below(26))) : chordedKeys.at(below(chordedKeys.size()));
    return withAlt ? forms::alt(key) : forms::ctrl(key);
}

Move Monkey::click(const Snapshot& top) {
    // Where a list kept above leaves its opener free, some clicks land on the other window. Only there is the die cast,
    // so that a seed plays the same moves as before on every other screen.
    if (top.windows > 1 && below(3) == 0) return {.kind = Move::Kind::otherWindow};
    // These point into the snapshot's own controls, so they hold only as long as it does.
    std::vector<const ControlSnapshot*> aims;
    for (const ControlSnapshot& control : top.controls) {
        // Labels too: a key's hint is one, and a click on it presses the key.
        if (control.enabled && !(control.name.empty() && control.caption.empty())) aims.push_back(&control);
    }
    // Without an aim the draw below would divide by zero.
    if (aims.empty()) return {.key = Key::enter};
    const ControlSnapshot& aim = *aims.at(below(aims.size()));
    // A grid without rows or headers has no cell to draw, and is clicked as a whole by its name or
    // caption.
    if (aim.kind == ControlSnapshot::Kind::grid && !aim.rows.empty() && !aim.headers.empty()) {
        // Braces evaluate in order, so the header is drawn before the row. Rows count from 0.
        return {.kind = Move::Kind::clickCell,
                .caption = aim.headers.at(below(aim.headers.size())),
                .row = static_cast<int>(below(aim.rows.size()))};
    }
    // The filter above let through only controls with a name or a caption, so this is never empty.
    return {.kind = Move::Kind::click, .caption = aim.name.empty() ? aim.caption : aim.name};
}

Move Monkey::answer(const Snapshot& message) {
    std::vector<std::string> buttons;
    for (const ControlSnapshot& control : message.controls) {
        if (control.kind == ControlSnapshot::Kind::button) buttons.push_back(control.caption);
    }
    // One answer in three is a key, Enter or Esc evenly. Without buttons the first die is not
    // cast, and a key is the only answer.
    if (buttons.empty() || below(3) == 0) return {.key = below(2) == 0 ? Key::enter : Key::escape};
    return {.kind = Move::Kind::click, .caption = buttons.at(below(buttons.size()))};
}

}  // namespace orvak::monkey
