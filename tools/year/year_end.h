#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"
#include "year/shop_day.h"

// The year's end at the head office: the old movement leaves the working tables for the archive.
namespace orvak::year {

/// What the purge moved, and what it found wrong, a line each.
struct Purge {
    long long archived = 0;
    std::vector<std::string> faults;
};

/// Purges the movement up to `limit` through the maintenance menu, on the day after `yearEnd`, and holds the tables
/// against what they were: no balance changes, no line up to the limit stays behind, each leaves for the archive,
/// and the balances still equal the movement.
Purge purgeTheYear(Shop& shop, Date limit, Date yearEnd);

}  // namespace orvak::year
