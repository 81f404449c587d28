#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"

// A working day is opened once, by the server's first start, and terminals start only on a day that is open.
namespace orvak::startup {

/// Ends the program, saying why, if the day may not start on this PC. On the server's first start of a day it makes
/// the daily backup and answers true: the tables are then due to be reindexed. While the backup fails the day stays
/// unopened, so that the next start tries again.
[[nodiscard]] bool openDay(const common::Station& station);

/// Whether the clock is so far past the last day opened that the user must confirm it. Mondays never are.
bool dateJumped(Date lastOpened, Date today);

/// "L120121.zip" for kind L, terminal 01 and 21 December. A year later the same name replaces it.
std::string dailyBackupName(std::string_view kind, std::string_view terminal, Date day);

}  // namespace orvak::startup
