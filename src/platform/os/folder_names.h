#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/file_system.h"

namespace orvak::os {

/// The names that a few folders hold, each folder read once at its first question and matched without regard to case,
/// as a name is found on Windows. For a pass that asks after many names of one folder, most of them missing: looked
/// up one by one, each missing name costs a look through the whole folder for a spelling in another case.
///
/// It answers as the folder was when first asked, so it lives for one pass only, which writes no name of those folders
/// that it has yet to ask after. It only says what is surely not there: a name it holds is then looked at itself, and
/// so is every name of a folder that lists nothing, which may be one that cannot be listed.
class FolderNames {
public:
    /// `files` must outlive it.
    explicit FolderNames(const FileSystem& files) : files_{files} {}

    /// Whether the folder of `path` held a name that is the path's own in some case when it was first asked.
    bool mayHold(const Path& path);

private:
    using Listing = std::pair<Path, std::set<std::string>>;
    const FileSystem& files_;
    std::vector<Listing> folders_;
};

}  // namespace orvak::os
