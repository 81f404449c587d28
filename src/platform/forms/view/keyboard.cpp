#include "platform/forms/view/keyboard.h"

#include <algorithm>
#include <array>

namespace orvak::forms::detail {
namespace {

/// In the order of the enumerators, from `Key::enter` on.
constexpr std::array namedKeys{
    Qt::Key_Return,   Qt::Key_Escape, Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert,
    Qt::Key_Up,       Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right,   Qt::Key_Home,      Qt::Key_End,    Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_F1,     Qt::Key_F2,   Qt::Key_F3,      Qt::Key_F4,        Qt::Key_F5,     Qt::Key_F6,
    Qt::Key_F7,       Qt::Key_F8,     Qt::Key_F9,   Qt::Key_F10,     Qt::Key_F11,       Qt::Key_F12};
constexpr auto firstNamed = static_cast<std::uint32_t>(Key::enter);

}  // namespace

Key keyFrom(const QKeyEvent& event) {
    const bool withAlt = event.modifiers().testFlag(Qt::AltModifier);
    const bool withCtrl = event.modifiers().testFlag(Qt::ControlModifier);
    const auto typed = event.text().toStdU32String();
    const int code = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    const auto named = std::ranges::find(namedKeys, code);

    Key key = Key::none;
    if (named != namedKeys.end()) {
        key = static_cast<Key>(firstNamed + static_cast<std::uint32_t>(named - namedKeys.begin()));
        if (key >= Key::f1 && event.modifiers().testFlag(Qt::ShiftModifier)) key = shift(key);
    } else if (withAlt == withCtrl) {  // Windows reports AltGr as both.
        return typed.size() == 1 && QChar::isPrint(typed[0]) ? keyOf(typed[0]) : Key::none;
    } else if (code >= Qt::Key_Space && code <= Qt::Key_ydiaeresis) {
        key = keyOf(static_cast<char32_t>(code));
    } else {
        return Key::none;
    }
    if (withAlt) key = alt(key);
    return withCtrl ? ctrl(key) : key;
}

std::unique_ptr<QKeyEvent> pressOf(Key key) {
    const auto code = static_cast<std::uint32_t>(key);
    const auto plain = code & ~(altBit | ctrlBit | shiftBit);
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::AltModifier, code & altBit);
    modifiers.setFlag(Qt::ControlModifier, code & ctrlBit);
    modifiers.setFlag(Qt::ShiftModifier, code & shiftBit);
    const int qtKey =
        plain >= firstNamed ? namedKeys.at(plain - firstNamed) : static_cast<int>(QChar::toUpper(char32_t{plain}));
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, qtKey, modifiers, QString::fromStdString(characterOf(key)));
}

}  // namespace orvak::forms::detail
