#pragma once

#include "platform/os/file_system.h"

namespace orvak::os {

/// A file built beside its target, under a name of its own. The target stays as it was until `commit`; without a
/// commit, what was built is removed.
class PendingFile {
public:
    /// Makes nothing yet. `files` must outlive it.
    PendingFile(const FileSystem& files, const Path& target);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    /// Where to build it.
    const Path& path() const { return path_; }
    const Path& target() const { return target_; }

    /// Syncs the file and gives it the target's name, durably.
    void commit();

    /// Removes what builds of `target` that a crash cut short left beside it, with what a library that wrote into
    /// such a build aside left beside that in turn (the zip packer's `<build>.XXXXXX`). Only for a target that
    /// nothing builds at the time.
    static void removeLeftovers(const FileSystem& files, const Path& target);
    /// The same for several targets, each folder read once to see whether any is there, as nearly always none is.
    static void removeLeftovers(const FileSystem& files, std::initializer_list<Path> targets);

private:
    const FileSystem& files_;
    Path target_;
    Path path_;
    bool committed_ = false;
};

}  // namespace orvak::os
