#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/file.h"

/// The file calls that differ between operating systems; private to this library.
/// Names are the system's own, in UTF-8. Failures throw std::system_error with a std::errc.
namespace orvak::os::native {

using Handle = std::intptr_t;
inline constexpr Handle noHandle = -1;

/// Every mode but `read` opens the last name itself, never a link's target: a name that is a symbolic link or another
/// reparse point fails with `too_many_symbolic_link_levels`. `create` does not empty the file: the caller does, once
/// it has seen that the file has no other name.
Handle open(const std::string& name, OpenMode mode);
void close(Handle file) noexcept;
FileStatus status(Handle file);
/// Both may move fewer bytes than asked; a read of none is the end of the file.
std::size_t readSome(Handle file, std::uint64_t offset, std::span<char> buffer);
std::size_t writeSome(Handle file, std::uint64_t offset, std::string_view bytes);
void truncate(Handle file, std::uint64_t size);
void sync(Handle file);
bool trySetModified(Handle file, std::chrono::system_clock::time_point time);
/// Opens the last name itself to change its marks or its time, never what a link there leads to: a name that is a
/// symbolic link or another reparse point fails with `too_many_symbolic_link_levels`, as a writer's opening does.
Handle openItself(const std::string& name);
void setModified(Handle file, std::chrono::system_clock::time_point time);
/// Takes away the read-only mark (the owner's write bit), and on Windows the hidden, system and archive marks too.
void clearAttributes(Handle file);
bool lock(Handle file, ByteRange range, LockMode mode, bool wait);
void unlock(Handle file, ByteRange range) noexcept;

std::optional<FileStatus> status(const std::string& name);
/// Whether the name is that of an ordinary file with no other name: not a link, wherever it leads, nor a folder, a
/// pipe or a device, nor one of the names of a hard-linked file. The folders on its way may be links.
bool isPlainFile(const std::string& name);
/// Whether the name itself, not followed, is a pipe, a device or a socket: what another program talks through.
bool isDevice(const std::string& name);
/// The names in a folder; none if it cannot be read.
std::vector<std::string> namesIn(const std::string& folder);
/// Replaces a file called `to`. Fails with `cross_device_link` between drives.
void rename(const std::string& from, const std::string& to);
bool removeFile(const std::string& name);
void syncFolder(const std::string& name);
/// The name that `name` comes to once every link on its way is followed. Of a name that does not exist yet, the
/// deepest part that does is followed, and the rest kept as it stands. On POSIX a last link that leads to nothing yet
/// is followed too, since writing through it makes its target.
std::string resolved(const std::string& name);

/// Whether the drive of that root folder ("A:\\") takes removable disks; only the real drives are asked.
bool isRemovableDrive(const std::string& root);

/// Where the drives lie when nobody says; empty for the real ones.
std::string defaultRoot();
std::string programFolder();
std::string environmentValue(const std::string& name);

inline std::filesystem::path standardPath(const std::string& name) {
    return std::u8string{name.begin(), name.end()};
}

}  // namespace orvak::os::native
