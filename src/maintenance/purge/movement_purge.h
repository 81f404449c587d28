#pragma once

#include <functional>
#include <string_view>

#include "platform/base/date.h"
#include "platform/base/result.h"
#include "platform/os/path.h"

namespace orvak::common {
class Station;
}

// The purge of old movement: the purchase and sale movement up to a date leaves the working tables for the archive in
// the subfolder GERAL, where it can still be consulted, and the stock it came to stays behind as one opening-balance
// line per product and branch, so that no balance changes.
//
// It runs in two halves. The first builds every new archive table, and the removed lines that the opening balances
// are computed from, in a staging folder, and only then notes the limit in a journal: a crash before that leaves
// everything as it was. The second moves the staged files in, removes the movement and writes the opening balances;
// each of its steps may be run again, so a crash there is finished at the next start.
namespace orvak::maintenance::purge {

/// Where the purge stands: a line of text and the bar's percentage.
using Progress = std::function<void(std::string_view text, int percent)>;

/// The subfolder GERAL of the folder of the shared tables.
os::Path archiveFolder(const common::Station& station);

/// Purges the movement up to `limit`, inclusive. It needs every table that it touches to itself, and fails with nothing
/// changed while one is open elsewhere. The indexes are left to the reindex that follows.
Result<void> purgeMovement(const common::Station& station, Date limit, const Progress& progress = {});

/// At start: finishes a purge that a crash cut short once its archive was whole, and forgets one cut short before.
/// Fails, changing nothing, while its tables are open elsewhere; the next start tries again.
Result<void> recoverPurge(const common::Station& station);

}  // namespace orvak::maintenance::purge
