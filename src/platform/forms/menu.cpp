/*
 * Builds a menu as a tree whose entries hold their own entries. They lie in a `std::list`, so a
 * reference answered for one entry stays good while others are added after it.
 */
#include "platform/forms/menu.h"

namespace orvak::forms {

Menu& Menu::item(std::string caption, Action action) {
    auto& entry = submenu(std::move(caption));
    entry.action_ = std::move(action);
    return entry;
}

Menu& Menu::submenu(std::string caption) {
    auto& entry = entries_.emplace_back();
    entry.caption_ = std::move(caption);
    return entry;
}

void Menu::separator() {
    entries_.emplace_back().separator_ = true;
}

Menu& Menu::enabledWhen(Condition test) {
    enabledWhen_ = std::move(test);
    return *this;
}

Menu& Menu::icon(Icon icon) {
    icon_ = icon;
    return *this;
}

// A separator has neither action nor entries, so it comes out disabled too.
bool Menu::isEnabled() const {
    return (action_ || !entries_.empty()) && (!enabledWhen_ || enabledWhen_());
}

}  // namespace orvak::forms
