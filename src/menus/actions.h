#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "menus/guards.h"

namespace orvak::menus {

/// Whether an action stays on offer while the station issues NFC-e in contingency.
enum class InContingency { on, off };

/// Something that a menu entry, a button or a key starts.
struct Action {
    std::string_view name;
    /// Null while this version lacks the screen.
    void (*open)(common::Station&) = nullptr;
    /// Asked in this order; the first refusal ends the action.
    std::vector<Guard> guards = {};
    InContingency inContingency = InContingency::on;
    /// For an action that is not in the main menu: the entry or popup whose permissions it shares.
    std::string_view obeys = {};
};

std::span<const Action> allActions();

/// Null for a name that has no action.
const Action* findAction(std::string_view name);

}  // namespace orvak::menus
