#pragma once

#include <functional>
#include <string>

#include "common/station/station.h"
#include "platform/os/file_system.h"

// The support site's merge of the customers and suppliers that installations send in their zip archives.
namespace orvak::maintenance {

struct MergeFolders {
    os::Path central{"C:\\CLIENTE\\EMAIL"};  ///< The central `cliente` and `forneced`.
    os::Path incoming{"C:\\DADOS"};          ///< The archives to merge, each unpacked into a folder of its own.
    os::Path merged{"C:\\DADOS1"};           ///< Where each archive goes once merged.
};

/// `impzip`: merges every archive of the incoming folder into the central tables, dropping customers with neither
/// phone nor e-mail and keeping one customer per name and CPF, and one supplier per CNPJ; suppliers without a CNPJ are
/// kept one per name. An archive is merged only once it has been moved to the merged folder, its copy verified: one
/// that cannot be is kept where it lies, unmerged, with a line that says why. A run that a kill stopped is settled by
/// the next before it takes any archive, by its journal in the central folder: a central table whose copy was whole
/// takes its place, and each archive claimed stays merged where the central tables hold its rows, or goes back to the
/// incoming folder to be merged again. Refuses, changing nothing, while a central table is in use elsewhere. Shows each
/// step through `show` and answers the number of archives.
int mergeInstallations(const os::FileSystem& files, const MergeFolders& folders,
                       const std::function<void(const std::string&)>& show);

/// The screen `impzip`: its one button runs the merge over the fixed folders and closes it; answers the lines shown.
std::string mergeInstallationArchives(common::Station& station);

}  // namespace orvak::maintenance
