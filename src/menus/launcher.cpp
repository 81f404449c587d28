#include "menus/launcher.h"

#include <algorithm>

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

bool descend(const Entry& menu, const std::function<bool(const Entry&)>& isGoal, Route& route) {
    for (std::size_t position = 0; const Entry& entry : menu.entries) {
        route.entries.push_back(&entry);
        route.positions.push_back(position++);
        if (isGoal(entry) || descend(entry, isGoal, route)) return true;
        route.entries.pop_back();
        route.positions.pop_back();
    }
    return false;
}

/// Empty when the menu has no such entry.
Route routeTo(const std::function<bool(const Entry&)>& isGoal) {
    Route route;
    descend(mainMenu(), isGoal, route);
    return route;
}

Route routeTo(std::string_view name) {
    return routeTo([name](const Entry& entry) { return entry.name == name; });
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
    if (!exists(action)) return false;
    const Action& found = *findAction(action);
    if (inContingency_ && found.inContingency == InContingency::off) return false;
    return std::ranges::none_of(routeTo(found.obeys.empty() ? found.name : found.obeys).entries,
                                [this](const Entry* entry) { return isBlocked(*entry); });
}

bool Launcher::isBlocked(const Entry& entry) const {
    return entry.blockedBy && station_.permissions().blocks(*entry.blockedBy);
}

bool Launcher::launch(std::string_view action) const {
    if (!exists(action)) {
        common::notAvailable(station_, action);
        return false;
    }
    if (!isEnabled(action)) return false;
    const Action& found = *findAction(action);
    if (!std::ranges::all_of(found.guards, [this](Guard passes) { return passes(station_); })) return false;
    found.open(station_);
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
            if (launch(entry.name)) afterwards(entry);
        };
        menu.item(caption, choose).icon(entry.icon).enabledWhen([this, &entry] { return isEnabled(entry.name); });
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
