#pragma once

#include <chrono>
#include <string_view>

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

    /// Syncs the file and gives it the target's name, durably. Unsynced, it survives a kill but not a power cut.
    void commit(bool synced = true);

    /// Removes what builds of `target` that a crash cut short left beside it, with what a library that wrote into
    /// such a build aside left beside that in turn (the zip packer's `<build>.XXXXXX`). Only for a target that
    /// nothing builds at the time.
    static void removeLeftovers(const FileSystem& files, const Path& target);
    /// The same for several targets, each folder read once to see whether any is there, as nearly always none is.
    static void removeLeftovers(const FileSystem& files, std::initializer_list<Path> targets);
    /// Removes what builds cut short left in `folder` of the targets whose names fit `targets` (`LI??01??.ZIP`), and
    /// only such builds (`<target>.<tag>.new`, and the zip packer's `<build>.XXXXXX` beside one), where nobody has
    /// written them for `idle`: a build that a job is making is being written. A job asks it as it begins, for the
    /// files that it alone builds, so that a kill in its midst leaves nothing for good.
    static void removeDeadBuilds(const FileSystem& files, const Path& folder, std::string_view targets,
                                 std::chrono::seconds idle = std::chrono::seconds{0});
    /// Whether the name is one that a build of a target fitting `targets` bears.
    static bool isBuildOf(std::string_view name, std::string_view targets);

private:
    const FileSystem& files_;
    Path target_;
    Path path_;
    bool committed_ = false;
};

}  // namespace orvak::os
