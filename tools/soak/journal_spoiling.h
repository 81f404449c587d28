#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/os/file_system.h"

// What a job cut short left for the restart, spoilt as a disk or a careless hand spoils a file: the restart must refuse
// it and put back nothing.
namespace orvak::soak {

/// When `journal` stands in the installation under `root`, spoils a copy of it in one of the ways that stored files
/// are spoilt and runs `putBack`, which must refuse it as a spoilt journal and leave every file of the installation,
/// the journal too, byte for byte as it was; then puts the journal back whole. Answers a line for each fault.
std::vector<std::string> spoiltJournalFaults(const std::string& root, const os::FileSystem& files,
                                             const os::Path& journal, const std::function<void()>& putBack);

}  // namespace orvak::soak
