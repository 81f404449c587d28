#pragma once

#include <string>

#include "common/day/day_guards.h"
#include "maintenance/console/procedures.h"

namespace orvak::menus {

/// A procedure that writes what the put-back of a day closing cut short restores: refused until that is done, since
/// the put-back would undo it. No closing begins while it runs.
template <maintenance::Procedure::Plain run>
void onTheDay(common::Station& station) {
    const tables::Table held = common::holdDayInPlace(station).value();
    run(station);
}

template <maintenance::Procedure::Asking run>
std::string askedOnTheDay(common::Station& station, const maintenance::Answers& answers) {
    const tables::Table held = common::holdDayInPlace(station).value();
    return run(station, answers);
}

}  // namespace orvak::menus
