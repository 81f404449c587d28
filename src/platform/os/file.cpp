/*
 * Wraps a native handle in an object that owns it and closes it once. Changes to contents first
 * pass through the optional hook, which may throw or shorten a write; the native call then runs
 * inside onFile, which turns system errors into numbered ones. Reads and writes loop, since one
 * native call may move only part of the bytes.
 */
#include "platform/os/file.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/os/file_error.h"
#include "platform/os/native_files.h"

namespace orvak::os {

using namespace std::chrono_literals;

File::File(std::intptr_t handle, Path path, std::shared_ptr<DiskHook> hook)
    : handle_{handle}, path_{std::move(path)}, hook_{std::move(hook)} {}

File::File(File&& other) noexcept
    : File{std::exchange(other.handle_, native::noHandle), std::move(other.path_), std::move(other.hook_)} {}

File& File::operator=(File&& other) noexcept {
    // The swap leaves the old handle in `taken`, whose destructor closes it. Moving a File onto
    // itself gives the handle and path back.
    File taken{std::move(other)};
    std::swap(handle_, taken.handle_);
    path_ = std::move(taken.path_);
    hook_ = std::move(taken.hook_);
    return *this;
}

File::~File() {
    if (handle_ != native::noHandle) native::close(handle_);
}

FileStatus File::status() const {
    return onFile(FileAction::reading, path_, [&] { return native::status(handle_); });
}

std::uint64_t File::size() const {
    return status().size;
}

std::size_t File::read(std::uint64_t offset, std::span<char> buffer) const {
    return onFile(FileAction::reading, path_, [&] {
        std::size_t filled = 0;
        while (filled < buffer.size()) {
            const std::size_t count = native::readSome(handle_, offset + filled, buffer.subspan(filled));
            if (count == 0) break;
            filled += count;
        }
        return filled;
    });
}

std::string File::readAll() const {
    std::string bytes(size(), '\0');
    // The file may shrink after its size was asked, so the string is cut to what came; bytes added
    // meanwhile are left out.
    bytes.resize(read(0, bytes));
    return bytes;
}

void File::write(std::uint64_t offset, std::string_view bytes) {
    const std::string_view admitted = bytes.substr(0, admit(DiskChange::Kind::write, offset, bytes.size()));
    onFile(FileAction::writing, path_, [&] {
        std::size_t written = 0;
        while (written < admitted.size()) {
            written += native::writeSome(handle_, offset + written, admitted.substr(written));
        }
        // Only a hook can make the counts differ, so `hook_` is set below. If it admits 3 of 10
        // bytes, those 3 are written first, then the error thrown here leaves onFile as diskFull.
        if (written == bytes.size()) return;
        hook_->afterShortWrite();
        throw std::system_error{std::make_error_code(std::errc::no_space_on_device)};
    });
}

void File::truncate(std::uint64_t size) {
    admit(DiskChange::Kind::truncate, size);
    onFile(FileAction::writing, path_, [&] { native::truncate(handle_, size); });
}

void File::sync() {
    admit(DiskChange::Kind::sync);
    onFile(FileAction::writing, path_, [&] { native::sync(handle_); });
}

bool File::trySetModified(std::chrono::system_clock::time_point time) {
    return native::trySetModified(handle_, time);
}

bool File::tryLock(ByteRange range, LockMode mode) {
    return onFile(FileAction::writing, path_, [&] { return native::lock(handle_, range, mode, /*wait=*/false); });
}

bool File::tryLock(ByteRange range, LockMode mode, std::chrono::milliseconds patience) {
    constexpr std::chrono::microseconds longestPause = 10ms;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Pauses double from 50 µs to 6.4 ms, then stay at 10 ms. The lock is tried before the
    // deadline is looked at, so even zero patience gives one attempt; the last sleep may overrun
    // the deadline by one pause.
    for (auto pause = 50us; !tryLock(range, mode); pause = std::min(pause * 2, longestPause)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

void File::lock(ByteRange range, LockMode mode) {
    onFile(FileAction::writing, path_, [&] { native::lock(handle_, range, mode, /*wait=*/true); });
}

void File::unlock(ByteRange range) noexcept {
    native::unlock(handle_, range);
}

std::size_t File::admit(DiskChange::Kind kind, std::uint64_t offset, std::size_t size) {
    // Without a hook the full size is admitted. Truncating and syncing ignore the answer, so a
    // hook stops them only by throwing.
    return hook_ ? hook_->admit({kind, path_, offset, size}) : size;
}

}  // namespace orvak::os
