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
    /// Set in the process that works one installation alone; empty in the one that runs the year.
    std::string installation;
};

/// Works the plan's days and judges what the installations hold at the end; faults are told on the standard error.
/// Each installation works its days in a process of its own, and they meet only in the shared folder in which the
/// stores leave their month's closing and the head office its transmission. `program` is this program, to start them.
Counts runYear(const Plan& plan, const std::string& program);

/// One installation's days, its month's work and its judgement: what a process started by `runYear` does.
Counts runInstallation(const Plan& plan);

}  // namespace orvak::year
