/*
 * Makes a uniquely named folder, offers it to a test as the drives of a FileSystem, and deletes it
 * with the object. The process that made the folder is remembered, because a fork copies the
 * object and its destructor too.
 */
#include "support/basics/temporary_root.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace orvak::support {
namespace {

/// Memory first: tables are synced all the time, which takes milliseconds on a disk.
std::string makeUniqueFolder() {
    for (const std::filesystem::path& place :
         {std::filesystem::path{"/dev/shm"}, std::filesystem::temp_directory_path()}) {
        // mkdtemp writes the unique letters over the six X in place, so the name must be built
        // afresh for each place tried.
        std::string name = place / "orvak-test-XXXXXX";
        if (::mkdtemp(name.data()) != nullptr) return name;
    }
    throw std::system_error{errno, std::generic_category(), "no place for a temporary folder"};
}

}  // namespace

TemporaryRoot::TemporaryRoot() : files_{makeUniqueFolder()}, owner_{::getpid()} {
    files_.makeFolder(files_.home());
}

TemporaryRoot::~TemporaryRoot() {
    // A forked child must leave the folder to the test that made it.
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of a destructor, which would end the
    // test program.
    if (::getpid() == owner_) std::filesystem::remove_all(folder(), ignored);
}

void TemporaryRoot::put(const os::Path& file, std::string_view bytes) const {
    files_.makeFolder(file.parent());
    files_.write(file, bytes);
}

void TemporaryRoot::link(const os::Path& link, const os::Path& target) const {
    files_.makeFolder(link.parent());
    std::filesystem::create_symlink(files_.nativePath(target), files_.nativePath(link));
}

std::vector<std::string> TemporaryRoot::names(const os::Path& pattern) const {
    std::vector<std::string> names;
    for (const os::Path& file : files_.list(pattern)) names.push_back(file.name());
    return names;
}

std::vector<std::string> TemporaryRoot::everyFile() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder())) {
        // A symbolic link to a folder counts as a folder and is not entered, so neither it nor its
        // content is listed through it.
        if (entry.is_directory()) continue;
        const std::optional<os::Path> path = files_.fromNative(entry.path().string());
        // A file whose native name has no drive path is still reported, by that native name.
        found.push_back(path ? path->text() : entry.path().string());
    }
    // The iterator gives files in no set order, so sorting makes the result comparable.
    std::ranges::sort(found);
    return found;
}

std::size_t removeFiles(const os::FileSystem& files, const os::Path& pattern) {
    std::size_t removed = 0;
    for (const os::Path& file : files.list(pattern)) removed += files.remove(file) ? 1 : 0;
    return removed;
}

}  // namespace orvak::support
