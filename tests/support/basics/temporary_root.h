#pragma once

#include <string>
#include <string_view>

#include "platform/os/file_system.h"

namespace orvak::support {

/// A private set of drives for one test, in memory where the system allows, removed with the object.
/// It starts with the empty home folder `C:\ORVAK-E`.
class TemporaryRoot {
public:
    TemporaryRoot();
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;
    ~TemporaryRoot();

    os::FileSystem& files() { return files_; }
    const os::FileSystem& files() const { return files_; }
    /// What `ORVAK_ROOT` must be for another process to see the same drives.
    const std::string& folder() const { return files_.root(); }

    /// Writes a file, making its folder first.
    void put(const os::Path& file, std::string_view bytes = {}) const;
    /// Makes `link` a symbolic link to the file or folder `target`, as a user or another program may leave one.
    void link(const os::Path& link, const os::Path& target) const;
    /// The names of the files that fit the pattern, in order.
    std::vector<std::string> names(const os::Path& pattern) const;
    /// Every file on the drives, by its path, in order: what a job made lies in what it adds.
    std::vector<std::string> everyFile() const;

private:
    os::FileSystem files_;
    int owner_;
};

/// Removes every file that fits the pattern, tables and indexes too, as a test that takes them away from under the
/// program does: no removal by pattern of the program takes those. Answers how many.
std::size_t removeFiles(const os::FileSystem& files, const os::Path& pattern);

}  // namespace orvak::support
