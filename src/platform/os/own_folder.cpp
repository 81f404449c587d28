#include "platform/os/own_folder.h"

#include "platform/base/format.h"

namespace orvak::os {

Path makeFolderOfItsOwn(const FileSystem& files, const Path& wanted) {
    Path folder = wanted;
    for (int number = 2; files.exists(folder); ++number)
        folder = wanted.parent() / format("{}~{}", wanted.name(), number);
    files.makeFolder(folder);
    return folder;
}

}  // namespace orvak::os
