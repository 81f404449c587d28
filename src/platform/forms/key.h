#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvak::forms {

/// A key as the user pressed it. A key that types a character is that character's code point: see `keyOf`.
enum class Key : std::uint32_t {
    none = 0,
    space = ' ',
    slash = '/',
    enter = 0x200000,
    escape,
    tab,
    backTab,
    backspace,
    del,
    insert,
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    click,  ///< Not a key: what a leave hook is told when the mouse or an access key takes the focus away.
};

inline constexpr std::uint32_t altBit = 1U << 24;
inline constexpr std::uint32_t ctrlBit = 1U << 25;
inline constexpr std::uint32_t shiftBit = 1U << 26;

constexpr Key keyOf(char32_t character) {
    return static_cast<Key>(character);
}
constexpr Key alt(Key key) {
    return static_cast<Key>(static_cast<std::uint32_t>(key) | altBit);
}
constexpr Key ctrl(Key key) {
    return static_cast<Key>(static_cast<std::uint32_t>(key) | ctrlBit);
}
/// For function keys only: a shifted letter is just its capital.
constexpr Key shift(Key key) {
    return static_cast<Key>(static_cast<std::uint32_t>(key) | shiftBit);
}
/// With Alt or Ctrl a letter is named by its capital: `alt('R')`.
constexpr Key alt(char capital) {
    return alt(keyOf(static_cast<char32_t>(capital)));
}
constexpr Key ctrl(char capital) {
    return ctrl(keyOf(static_cast<char32_t>(capital)));
}

/// Whether the key types a character.
constexpr bool isCharacter(Key key) {
    return key >= Key::space && key < Key::enter;
}
/// Whether leaving a field by this key leads to the one before.
constexpr bool isBackward(Key key) {
    return key == Key::up || key == Key::backTab || key == Key::left || key == Key::pageUp;
}

/// What the key types, in UTF-8; empty for the others.
std::string characterOf(Key key);
/// "Enter", "Esc", "F2", "Alt+R", "a".
std::string nameOf(Key key);
/// The way back, in any letter case.
std::optional<Key> keyNamed(std::string_view name);

/// What a key that would leave a field does there.
enum class Passage {
    check,  ///< The leave hook decides.
    pass,   ///< The field is left and the leave hook is not asked.
    hold,   ///< Nothing happens.
};

/// Asked about Enter, Tab, Shift+Tab, Up, Down, PgUp, PgDn and `Key::click`. Left leaves a field only where the
/// policy lets it `pass` and the caret is at the start.
using KeyPolicy = Passage (*)(Key);

namespace keys {

/// Every way out is checked. The default.
Passage anyKey(Key key);
/// Going forward is checked; Up, Shift+Tab and PgUp go back unchecked.
Passage backUnchecked(Key key);
/// Enter is checked; everything else holds.
Passage enterOnly(Key key);
/// Enter is checked; Up goes back unchecked; everything else holds.
Passage enterOrUp(Key key);
/// Enter, Tab and a click are checked; the arrows and page keys hold.
Passage noArrows(Key key);
/// As `noArrows`, but Left goes back unchecked.
Passage leftGoesBack(Key key);

}  // namespace keys

}  // namespace orvak::forms
