#pragma once

#include <string_view>

#include "common/station/station.h"
#include "menus/menu_tree.h"
#include "platform/forms/form.h"

namespace orvak::menus {

/// The one road from a menu entry, a button or a name to an action, so that all obey the same rules.
class Launcher {
public:
    /// Whether the station is in contingency is settled now, for as long as the launcher lives.
    explicit Launcher(common::Station& station);

    bool inContingency() const { return inContingency_; }

    /// Whether this version has the action's screen.
    static bool exists(std::string_view action);
    /// Whether it exists, contingency leaves it on, and no flag on the main menu's way to it blocks the user.
    bool isEnabled(std::string_view action) const;

    /// Asks the guards and opens the screen. False when the action is not enabled or a guard refused; an action whose
    /// screen this version lacks says so.
    bool launch(std::string_view action) const;

    /// Gives the form the main menu. Both must last until it closes.
    void attachMenuBar(forms::Form& form) const;
    /// Shows a menu by the focused control and launches what is chosen.
    void popUp(const Entry& menu) const;

    /// Adds a tile that launches the action, and is named after it.
    forms::Button& addTile(forms::Panel& tiles, std::string_view caption, forms::Icon icon,
                           std::string_view action) const;

private:
    bool isBlocked(const Entry& entry) const;
    void fill(forms::Menu& menu, const Entry& source, const std::function<void(const Entry&)>& afterwards) const;

    common::Station& station_;
    bool inContingency_;
};

}  // namespace orvak::menus
