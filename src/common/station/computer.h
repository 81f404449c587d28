#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/os/shell.h"

// Small services of the computer under a station.
namespace orvak::common {

/// `FILETMPNTX`: "TMP" and the seconds since midnight in five places. Two calls within a second give the same name.
std::string temporaryFileName(const Station& station);

/// `desliga`: shuts the computer down or restarts it, and ends the program. Returns only when the system refuses.
Result<void> shutDownAndEnd(const Station& station, os::ShutDown how);

/// `mudaatributo`: takes the read-only and other marks off the table and memo files of a folder.
void clearTableAttributes(const Station& station, const os::Path& folder);

}  // namespace orvak::common
