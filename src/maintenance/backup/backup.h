#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// Packs the tables, settings files and memo files of the data folder, and nothing else, into `archive`. After a
/// failure an earlier archive of that name is as it was.
Result<void> packDataFolder(const common::Station& station, const os::Path& archive);

/// `backup`: packs the data folder into `C:\LER`. It is for the server. Throws when it fails.
void makeBackup(common::Station& station);

}  // namespace orvak::maintenance
