#pragma once

#include <string_view>

#include "common/station/station.h"
#include "platform/base/result.h"

// Folders that settings name for jobs that write into them or take files from them: another company's data, the
// exchange with the stores, a restore. None of them may be this installation's own.
namespace orvak::common {

/// Refused, naming `setting` and the folder, where the folder is the program's folder or one of this company's data
/// folders, or lies above one, by its name or wherever its links lead: the job would change or spend our own files.
Result<os::Path> foreignFolder(const Station& station, const os::Path& folder, std::string_view setting);

/// `config.trq`, "Trans. de Arquivo": the data folder of the other company that orders and entry notes are copied
/// into. It must be set, exist and be foreign (foreignFolder).
Result<os::Path> transferFolder(const Station& station);

}  // namespace orvak::common
