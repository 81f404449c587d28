#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

/// The plain files of a folder walk, which a job copies or packs. Each other file that the walk met (a link, another
/// name of a file kept elsewhere, a pipe) stays where it lies and is told by name, so that no table is missing from a
/// copy without a word.
std::vector<os::Path> filesToCopy(const Station& station, os::FolderWalk walked);
/// As the other, for each pattern of the folder in turn.
std::vector<os::Path> filesToCopy(const Station& station, const os::Path& folder,
                                  std::initializer_list<std::string_view> patterns);
/// Tells, by name, each file that a copy left out because it is no plain file of its folder.
void tellLeftOut(const Station& station, const std::vector<os::Path>& leftOut);
/// What `tellLeftOut` says of one file.
std::string leftOutOfCopy(const os::Path& file);

}  // namespace orvak::common
