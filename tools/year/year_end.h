#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "year/shop_day.h"

// The year's end at the head office: the old movement leaves the working tables for the archive.
namespace orvak::year {

/// What the purge moved, and what it found wrong, a line each.
struct Purge {
    long long archived = 0;
    std::vector<std::string> faults;
};

/// The movement of an installation, as the purge is held against it.
struct Movement {
    /// Each product's stock balance, by its code.
    std::map<std::string, Decimal> balances;
    /// Entry and sale lines dated up to the limit, opening lines left out.
    long long upToLimit = 0;
    /// Entry and sale lines in the archive.
    long long archived = 0;
};

/// The movement of the installation under `root`, the lines up to `limit` counted.
Movement movementOf(const std::string& root, Date limit);

/// What a purge up to `limit` left wrong, a line each, from the movement before it and after it: a line up to the
/// limit that stayed behind, fewer lines reaching the archive than left, a balance that changed or went away.
std::vector<std::string> purgeFaults(const Movement& before, const Movement& after, Date limit);

/// Purges the movement up to `limit` through the maintenance menu, on the day after `yearEnd`, and holds the tables
/// against what they were: no balance changes, no line up to the limit stays behind, each leaves for the archive,
/// and the balances still equal the movement.
Purge purgeTheYear(Shop& shop, Date limit, Date yearEnd);

}  // namespace orvak::year
