#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/os/disk_hook.h"
#include "platform/os/path.h"

namespace orvak::os {

enum class OpenMode {
    read,          ///< An existing file, for reading.
    update,        ///< An existing file, for reading and writing.
    openOrCreate,  ///< As `update`, but a missing file is made.
    create,        ///< A new or emptied file.
    createNew,     ///< A new file; fails if the name is taken.
};

enum class LockMode { shared, exclusive };

/// Bytes to lock. They may lie beyond the end of the file, and should: Windows denies others access to locked bytes.
struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t length = 1;
};

/// Tells a file from another that took its name.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t number = 0;

    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
    bool isFolder = false;
    std::uint64_t size = 0;
    std::chrono::system_clock::time_point modified;
    FileIdentity identity;
    /// How many names the file has: more than one where hard links give it others.
    std::uint32_t names = 1;
};

/// An open file, unbuffered. Others may open, rename or remove it meanwhile. Failures throw Error.
///
/// Locks belong to this object, not to the process: two Files on one file exclude each other as two PCs do.
/// They end when it closes or the process dies. Unlock exactly the range that was locked, and never lock bytes that
/// this object already holds: to change a lock's mode, unlock first.
class File {
public:
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    /// The absolute path by which it was opened.
    const Path& path() const { return path_; }
    FileStatus status() const;
    std::uint64_t size() const;
    FileIdentity identity() const { return status().identity; }

    /// Fills `buffer` from `offset` and answers how many bytes came: fewer only at the end of the file.
    [[nodiscard]] std::size_t read(std::uint64_t offset, std::span<char> buffer) const;
    std::string readAll() const;
    /// Writes all of `bytes`, growing the file if need be.
    void write(std::uint64_t offset, std::string_view bytes);
    /// Cuts the file, or grows it with zeros.
    void truncate(std::uint64_t size);
    /// Returns once what was written would survive a power cut.
    void sync();
    /// False where the system does not allow it, as for another user's file.
    [[nodiscard]] bool trySetModified(std::chrono::system_clock::time_point time);

    /// False when another File holds a conflicting lock. An exclusive lock needs a file open for writing.
    [[nodiscard]] bool tryLock(ByteRange range, LockMode mode);
    /// As above, but keeps trying for up to `patience`.
    [[nodiscard]] bool tryLock(ByteRange range, LockMode mode, std::chrono::milliseconds patience);
    /// Waits for as long as it takes: only for locks that nobody holds across user input.
    void lock(ByteRange range, LockMode mode);
    void unlock(ByteRange range) noexcept;

private:
    friend class FileSystem;
    File(std::intptr_t handle, Path path, std::shared_ptr<DiskHook> hook);
    std::size_t admit(DiskChange::Kind kind, std::uint64_t offset = 0, std::size_t size = 0);

    std::intptr_t handle_;
    Path path_;
    std::shared_ptr<DiskHook> hook_;
};

}  // namespace orvak::os
