#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// Packs the tables, settings files and memo files of the data folder, and nothing else, into `archive`. After a
/// failure an earlier archive of that name is as it was.
Result<void> packDataFolder(const common::Station& station, const os::Path& archive);

/// `folder / name` for a backup archive whose name begins with the system type, key [0038] of CONFIG.INI. A system
/// type that cannot begin a file's name (`..\Y`, `C:\TMP\Z`) is refused naming the key, and any other name that is
/// no plain entry of the folder naming it.
Result<os::Path> backupArchive(const common::Station& station, const os::Path& folder, const std::string& name);

/// `backup`: packs the data folder into `C:\LER`. It is for the server. Throws when it fails.
void makeBackup(common::Station& station);

}  // namespace orvak::maintenance
