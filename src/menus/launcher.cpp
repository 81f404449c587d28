#include "menus/launcher.h"

#include <algorithm>
#include <cstdint>

#include "common/access/permissions.h"
#include "data/tables/config.h"
#include "fiscal/documents/access_key.h"
#include "menus/actions.h"
#include "platform/forms/home_screen.h"

namespace orvak::menus {
namespace {

/// The way down the main menu to an entry: the pad first, the entry itself last.
struct Route {
    std::vector<const Entry*> entries;
    std::vector<std::size_t> positions;
};

/// Adds to `found` each way from `menu` to an entry that is a goal, until `enough` of them are found.
void descend(const Entry& menu, const std::function<bool(const Entry&)>& isGoal, Route& route,
             std::vector<Route>& found, std::size_t enough) {
    for (std::size_t position = 0; const Entry& entry : menu.entries) {
        if (found.size() == enough) return;
        route.entries.push_back(&entry);
        route.positions.push_back(position++);
        if (isGoal(entry)) found.push_back(route);
        descend(entry, isGoal, route, found, enough);
        route.entries.pop_back();
        route.positions.pop_back();
    }
}

std::vector<Route> routesTo(const std::function<bool(const Entry&)>& isGoal, std::size_t enough = SIZE_MAX) {
    Route route;
    std::vector<Route> found;
    descend(mainMenu(), isGoal, route, found, enough);
    return found;
}

/// Empty when the menu has no such entry.
Route routeTo(const std::function<bool(const Entry&)>& isGoal) {
    std::vector<Route> found = routesTo(isGoal, 1);
    return found.empty() ? Route{} : std::move(found.front());
}

Route routeTo(std::string_view name) {
    return routeTo([name](const Entry& entry) { return entry.name == name; });
}

/// An action may stand in several places of the menu, each behind its own flags.
std::vector<Route> routesTo(std::string_view name) {
    return routesTo([name](const Entry& entry) { return entry.name == name; });
}

std::vector<std::size_t> reopeningAfter(const Entry& chosen) {
    if (chosen.back.popup.empty()) return routeTo([&](const Entry& entry) { return &entry == &chosen; }).positions;

    Route route = routeTo(chosen.back.popup);
    route.positions.push_back(std::min(chosen.back.bar, route.entries.back()->entries.size()) - 1);
    return route.positions;
}

}  // namespace

Launcher::Launcher(common::Station& station)
    : station_{station},
      inContingency_{station.config()[data::config::tpemis] == std::string{documents::offlineEmission}} {}

bool Launcher::exists(std::string_view action) {
    const Action* found = findAction(action);
    return found && found->open;
}

bool Launcher::isEnabled(std::string_view action) const {
    if (!isOn(action)) return false;
    const Action& found = *findAction(action);
    const std::vector<Route> routes = routesTo(found.obeys.empty() ? found.name : found.obeys);
    return routes.empty() || std::ranges::any_of(routes, [this](const Route& route) { return isOpen(route.entries); });
}

bool Launcher::isEnabled(const Entry& entry) const {
    const Route own = routeTo([&entry](const Entry& each) { return &each == &entry; });
    // An entry of the shortcut menus obeys the main menu's entries of its action.
    if (own.entries.empty()) return isEnabled(entry.name);
    return isOn(entry.name) && isOpen(own.entries);
}

bool Launcher::isOn(std::string_view action) const {
    if (!exists(action)) return false;
    return !inContingency_ || findAction(action)->inContingency != InContingency::off;
}

bool Launcher::isOpen(const std::vector<const Entry*>& way) const {
    return std::ranges::none_of(way, [this](const Entry* entry) { return isBlocked(*entry); });
}

bool Launcher::isBlocked(const Entry& entry) const {
    return entry.blockedBy && station_.permissions().blocks(*entry.blockedBy);
}

bool Launcher::launch(std::string_view action) const {
    if (!exists(action)) {
        common::notAvailable(station_, action);
        return false;
    }
    return isEnabled(action) && open(*findAction(action));
}

bool Launcher::launch(const Entry& entry) const {
    if (!exists(entry.name)) {
        common::notAvailable(station_, entry.name);
        return false;
    }
    return isEnabled(entry) && open(*findAction(entry.name));
}

bool Launcher::open(const Action& action) const {
    if (!std::ranges::all_of(action.guards, [this](Guard passes) { return passes(station_); })) return false;
    action.open(station_);
    return true;
}

void Launcher::fill(forms::Menu& menu, const Entry& source, const std::function<void(const Entry&)>& afterwards) const {
    for (const Entry& entry : source.entries) {
        const std::string caption{entry.caption};
        if (!entry.entries.empty()) {
            forms::Menu& submenu = menu.submenu(caption).icon(entry.icon);
            fill(submenu.enabledWhen([this, &entry] { return !isBlocked(entry); }), entry, afterwards);
            continue;
        }
        if (entry.name.empty()) {
            // An entry without an action only closes the menu; only its own flag greys it.
            menu.item(caption, [] {}).icon(entry.icon).enabledWhen([this, &entry] { return !isBlocked(entry); });
            continue;
        }
        const auto choose = [this, &entry, afterwards] {
            if (launch(entry)) afterwards(entry);
        };
        menu.item(caption, choose).icon(entry.icon).enabledWhen([this, &entry] { return isEnabled(entry); });
    }
}

void Launcher::attachMenuBar(forms::Form& form) const {
    fill(form.menuBar(), mainMenu(), [&form](const Entry& chosen) {
        if (chosen.back.wanted) forms::reopenMenu(form, reopeningAfter(chosen));
    });
}

void Launcher::popUp(const Entry& menu) const {
    forms::Menu shown;
    fill(shown, menu, [](const Entry&) {});
    station_.desktop().popup(shown);
}

forms::Button& Launcher::addTile(forms::Panel& tiles, std::string_view caption, forms::Icon icon,
                                 std::string_view action) const {
    // Settled once: permissions hold for the run, and conditions are asked again at every key of every screen above.
    return tiles.tile(std::string{caption}, icon, [this, action] { launch(action); })
        .named(std::string{action})
        .enable(isEnabled(action));
}

}  // namespace orvak::menus
