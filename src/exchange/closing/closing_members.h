#pragma once

#include <vector>

#include "common/reindex/secured_tables.h"
#include "common/station/station.h"
#include "exchange/closing/closing_archive.h"

namespace orvak::exchange {

/// `\ler` of the data folder's drive, which keeps a second copy of every member.
os::Path secondCopyFolder(const common::Station& station);

/// Writes every member table of the closing into the data folder and its second copies into `\ler` (and `C:\ler`),
/// at the level that [0041] chooses, from the tables as they stand before the movement is emptied. `sequence` is the
/// closing sequence number that the `num` member carries.
/// Every file that `writeMembers` may write, with its memo file: in the data folder and in the second copies.
std::vector<os::Path> memberFiles(const common::Station& station, const ClosingName& name);

void writeMembers(const common::Station& station, common::SecuredTables& tables, const ClosingName& name, int sequence);

}  // namespace orvak::exchange
