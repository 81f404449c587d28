#include "platform/forms/key.h"

#include <array>

#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak::forms {
namespace {

/// In the order of the enumerators, from `Key::enter` on.
constexpr std::array<std::string_view, 28> names{"Enter", "Esc",  "Tab",  "Shift+Tab", "Backspace", "Del", "Ins",
                                                 "Up",    "Down", "Left", "Right",     "Home",      "End", "PgUp",
                                                 "PgDn",  "F1",   "F2",   "F3",        "F4",        "F5",  "F6",
                                                 "F7",    "F8",   "F9",   "F10",       "F11",       "F12", "Click"};

constexpr std::array<std::pair<std::string_view, Key>, 7> otherNames{{{"Space", Key::space},
                                                                      {"Escape", Key::escape},
                                                                      {"Return", Key::enter},
                                                                      {"Delete", Key::del},
                                                                      {"Insert", Key::insert},
                                                                      {"PageUp", Key::pageUp},
                                                                      {"PageDown", Key::pageDown}}};

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 3> modifiers{
    {{"Ctrl+", ctrlBit}, {"Alt+", altBit}, {"Shift+", shiftBit}}};

constexpr auto firstNamed = static_cast<std::uint32_t>(Key::enter);

}  // namespace

std::string characterOf(Key key) {
    return isCharacter(key) ? encodeUtf8(std::u32string(1, static_cast<char32_t>(key))) : std::string{};
}

std::string nameOf(Key key) {
    const auto code = static_cast<std::uint32_t>(key);
    for (const auto& [prefix, bit] : modifiers) {
        if (code & bit) return std::string{prefix} + nameOf(static_cast<Key>(code & ~bit));
    }
    if (key == Key::space) return "Space";
    return code >= firstNamed ? std::string{names.at(code - firstNamed)} : characterOf(key);
}

std::optional<Key> keyNamed(std::string_view name) {
    for (std::uint32_t index = 0; index < names.size(); ++index) {
        if (equalIgnoringCase(name, names[index])) return static_cast<Key>(firstNamed + index);
    }
    for (const auto& [other, key] : otherNames) {
        if (equalIgnoringCase(name, other)) return key;
    }
    for (const auto& [prefix, bit] : modifiers) {
        if (!equalIgnoringCase(name.substr(0, prefix.size()), prefix)) continue;
        const auto key = keyNamed(upper(name.substr(prefix.size())));
        return key ? std::optional{static_cast<Key>(static_cast<std::uint32_t>(*key) | bit)} : std::nullopt;
    }
    const auto characters = decodeUtf8(name);
    return characters.size() == 1 ? std::optional{keyOf(characters[0])} : std::nullopt;
}

namespace keys {

Passage anyKey(Key) {
    return Passage::check;
}

Passage backUnchecked(Key key) {
    return isBackward(key) && key != Key::left ? Passage::pass : Passage::check;
}

Passage enterOnly(Key key) {
    return key == Key::enter ? Passage::check : Passage::hold;
}

Passage enterOrUp(Key key) {
    return key == Key::up ? Passage::pass : enterOnly(key);
}

Passage noArrows(Key key) {
    return key == Key::tab || key == Key::backTab || key == Key::click ? Passage::check : enterOnly(key);
}

Passage leftGoesBack(Key key) {
    return key == Key::left ? Passage::pass : noArrows(key);
}

}  // namespace keys

}  // namespace orvak::forms
