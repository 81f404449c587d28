#pragma once

#include <string_view>

#include "common/station/station.h"
#include "menus/menu_tree.h"
#include "platform/forms/form.h"

namespace orvak::menus {

struct Action;

/// The one road from a menu entry, a button or a name to an action, so that all obey the same rules.
class Launcher {
public:
    /// Whether the station is in contingency is settled now, for as long as the launcher lives.
    explicit Launcher(common::Station& station);

    bool inContingency() const { return inContingency_; }

    /// Whether this version has the action's screen.
    static bool exists(std::string_view action);
    /// Whether it exists, contingency leaves it on, and no flag on the main menu's way to it blocks the user. An
    /// action that stands in several places of the menu is enabled while one of those ways is open.
    bool isEnabled(std::string_view action) const;
    /// The same for one entry of the menu, by the flags on its own way alone.
    bool isEnabled(const Entry& entry) const;

    /// Asks the guards and opens the screen. False when the action is not enabled or a guard refused; an action whose
    /// screen this version lacks says so.
    bool launch(std::string_view action) const;
    bool launch(const Entry& entry) const;

    /// Gives the form the main menu. Both must last until it closes.
    void attachMenuBar(forms::Form& form) const;
    /// Shows a menu by the focused control and launches what is chosen.
    void popUp(const Entry& menu) const;

    /// Adds a tile that launches the action, and is named after it.
    forms::Button& addTile(forms::Panel& tiles, std::string_view caption, forms::Icon icon,
                           std::string_view action) const;

private:
    bool isOn(std::string_view action) const;
    /// Whether no entry on a way down the menu, the pad first, blocks the user.
    bool isOpen(const std::vector<const Entry*>& way) const;
    bool isBlocked(const Entry& entry) const;
    bool open(const Action& action) const;
    void fill(forms::Menu& menu, const Entry& source, const std::function<void(const Entry&)>& afterwards) const;

    common::Station& station_;
    bool inContingency_;
};

}  // namespace orvak::menus
