#include "platform/os/folder_names.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::os {

bool FolderNames::mayHold(const Path& path) {
    const Path full = files_.absolute(path);
    const Path folder = full.parent();
    auto found = std::ranges::find(folders_, folder, &Listing::first);
    if (found == folders_.end()) {
        std::set<std::string> names;
        for (const std::string& name : files_.namesIn(folder)) names.insert(upper(name));
        found = folders_.insert(folders_.end(), {folder, std::move(names)});
    }
    // A folder that lists nothing may be one that cannot be listed, whose names can still be looked at one by one.
    return found->second.empty() || found->second.contains(upper(full.name()));
}

}  // namespace orvak::os
