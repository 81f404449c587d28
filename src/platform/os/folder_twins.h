#pragma once

#include "platform/os/file_system.h"

namespace orvak::os {

/// For a job that takes what others drop in a folder (the archives sent to be merged, notes to import, files to
/// remove by a pattern), where two names that differ only in case are two files, each of its own: moves the walk's
/// twins among its plain files, in the walk's order, and those of them that are no plain file among those it passes
/// over.
void takeTwinsAsFiles(const FileSystem& files, FolderWalk& walked);

}  // namespace orvak::os
