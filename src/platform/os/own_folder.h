#pragma once

#include "platform/os/file_system.h"

namespace orvak::os {

/// Makes a folder for one job's own use, such as the unpacking of an archive: `wanted` when nothing bears that name,
/// else the first of `wanted~2`, `wanted~3`... that is free. A folder of that name that was there before (one that a
/// user keeps, or one that a job could not remove) is no job's to empty or remove, and stays as it is.
Path makeFolderOfItsOwn(const FileSystem& files, const Path& wanted);

}  // namespace orvak::os
