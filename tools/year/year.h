#pragma once

#include <map>
#include <string>

#include "platform/base/date.h"

// A clothing firm's days: a head office and two stores, each an installation of its own, worked through the screens.
namespace orvak::year {

/// What was done and what was found, by name; names that end in ".faults" count what did not add up.
using Counts = std::map<std::string, long long>;

struct Plan {
    std::string folder;  ///< empty, to hold the installations
    int days = 20;
    int salesPerDay = 6;  ///< at each installation's counter
    Date firstDay;
};

/// Works the plan's days and judges what the installations hold at the end; faults are told on the standard error.
Counts runYear(const Plan& plan);

}  // namespace orvak::year
