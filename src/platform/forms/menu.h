#pragma once

#include <list>
#include <string>

#include "platform/forms/control.h"

namespace orvak::forms {

/// A menu bar, a pop-up menu, or one entry of either. `&` in a caption marks its access letter.
class Menu {
public:
    /// Each adds an entry and answers it. An entry with neither action nor entries is greyed.
    Menu& item(std::string caption, Action action);
    Menu& submenu(std::string caption);
    void separator();

    /// Greyed, with all that lies under it, while `test` is false.
    Menu& enabledWhen(Condition test);
    Menu& icon(Icon icon);

    const std::string& caption() const { return caption_; }
    Icon icon() const { return icon_; }
    const Action& action() const { return action_; }
    const std::list<Menu>& entries() const { return entries_; }
    bool isSeparator() const { return separator_; }
    bool isEnabled() const;

private:
    std::string caption_;
    Icon icon_ = Icon::none;
    Action action_;
    Condition enabledWhen_;
    std::list<Menu> entries_;
    bool separator_ = false;
};

}  // namespace orvak::forms
