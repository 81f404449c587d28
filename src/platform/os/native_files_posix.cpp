#include "platform/os/native_files.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvak::os::native {
namespace {

using namespace std::chrono;

constexpr mode_t newFilePermissions = 0666;
/// As many links as the system follows on one path before it calls them a loop.
constexpr int linksFollowed = 40;

/// Repeats a call that a signal interrupted.
auto uninterrupted(auto call) {
    auto result = call();
    while (result == -1 && errno == EINTR) result = call();
    return result;
}

[[noreturn]] void fail() {
    throw std::system_error{errno, std::generic_category()};
}

auto checked(auto call) {
    const auto result = uninterrupted(call);
    if (result == -1) fail();
    return result;
}

int descriptor(Handle file) {
    return static_cast<int>(file);
}

int openFlags(OpenMode mode) {
    switch (mode) {
        case OpenMode::read:
            return O_RDONLY;
        case OpenMode::update:
            return O_RDWR;
        case OpenMode::openOrCreate:
        case OpenMode::create:
            // Emptied by the caller once it knows the file is only itself: a truncation would reach the other names.
            return O_RDWR | O_CREAT;
        case OpenMode::createNew:
            return O_RDWR | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

FileStatus describe(const struct stat& facts) {
    return {.isFolder = S_ISDIR(facts.st_mode),
            .size = static_cast<std::uint64_t>(facts.st_size),
            .modified = system_clock::time_point{seconds{facts.st_mtim.tv_sec} + nanoseconds{facts.st_mtim.tv_nsec}},
            .identity = {facts.st_dev, facts.st_ino},
            .names = static_cast<std::uint32_t>(facts.st_nlink)};
}

/// Open-file locks, unlike the classic ones, are not lost when the process closes another descriptor of the file.
int changeLock(Handle file, ByteRange range, short type, int command) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(range.offset);
    request.l_len = static_cast<off_t>(range.length);
    return uninterrupted([&] { return ::fcntl(descriptor(file), command, &request); });
}

std::array<timespec, 2> onlyModified(system_clock::time_point time) {
    const auto whole = floor<seconds>(time);
    const timespec untouched{0, UTIME_OMIT};
    return {untouched, {whole.time_since_epoch().count(), nanoseconds{time - whole}.count()}};
}

/// Opened without waiting: a pipe left under a file's name would otherwise hold us until its other end came, and a
/// device may never end. Neither is opened as a file.
Handle openWithFlags(const std::string& name, int flags) {
    int file = uninterrupted([&] { return ::open(name.c_str(), flags | O_NONBLOCK, newFilePermissions); });
    // Only a file's lease, which a file server may hold for its clients, turns such an opening away; a pipe never
    // does, so the opening may wait for the lease to be given up.
    if (file == -1 && errno == EWOULDBLOCK) {
        file = uninterrupted([&] { return ::open(name.c_str(), flags, newFilePermissions); });
    }
    if (file == -1) fail();
    struct stat facts {};
    const bool plain = ::fstat(file, &facts) == 0 && (S_ISREG(facts.st_mode) || S_ISDIR(facts.st_mode));
    if (plain && ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK) == 0) return file;
    const int failure = plain ? errno : EINVAL;
    ::close(file);
    throw std::system_error{failure, std::generic_category()};
}

}  // namespace

Handle open(const std::string& name, OpenMode mode) {
    // A last name that is a link is not followed by a writer (ELOOP): what it leads to is another file.
    return openWithFlags(name, openFlags(mode) | O_CLOEXEC | (mode == OpenMode::read ? 0 : O_NOFOLLOW));
}

Handle openItself(const std::string& name) {
    return openWithFlags(name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

void close(Handle file) noexcept {
    ::close(descriptor(file));
}

FileStatus status(Handle file) {
    struct stat facts {};
    checked([&] { return ::fstat(descriptor(file), &facts); });
    return describe(facts);
}

std::size_t readSome(Handle file, std::uint64_t offset, std::span<char> buffer) {
    return checked([&] { return ::pread(descriptor(file), buffer.data(), buffer.size(), static_cast<off_t>(offset)); });
}

std::size_t writeSome(Handle file, std::uint64_t offset, std::string_view bytes) {
    return checked([&] { return ::pwrite(descriptor(file), bytes.data(), bytes.size(), static_cast<off_t>(offset)); });
}

void truncate(Handle file, std::uint64_t size) {
    checked([&] { return ::ftruncate(descriptor(file), static_cast<off_t>(size)); });
}

void sync(Handle file) {
    checked([&] { return ::fdatasync(descriptor(file)); });
}

bool trySetModified(Handle file, system_clock::time_point time) {
    return ::futimens(descriptor(file), onlyModified(time).data()) == 0;
}

void setModified(Handle file, system_clock::time_point time) {
    checked([&] { return ::futimens(descriptor(file), onlyModified(time).data()); });
}

void clearAttributes(Handle file) {
    struct stat facts {};
    checked([&] { return ::fstat(descriptor(file), &facts); });
    checked([&] { return ::fchmod(descriptor(file), (facts.st_mode & 07777) | S_IWUSR); });
}

bool lock(Handle file, ByteRange range, LockMode mode, bool wait) {
    const short type = mode == LockMode::shared ? F_RDLCK : F_WRLCK;
    if (changeLock(file, range, type, wait ? F_OFD_SETLKW : F_OFD_SETLK) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) fail();
    return false;
}

void unlock(Handle file, ByteRange range) noexcept {
    changeLock(file, range, F_UNLCK, F_OFD_SETLK);
}

std::optional<FileStatus> status(const std::string& name) {
    struct stat facts {};
    if (::stat(name.c_str(), &facts) != 0) return std::nullopt;
    return describe(facts);
}

bool isPlainFile(const std::string& name) {
    // Not followed: a link is no plain file even where it leads to one.
    struct stat facts {};
    return ::lstat(name.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_nlink == 1;
}

bool isDevice(const std::string& name) {
    struct stat facts {};
    return ::lstat(name.c_str(), &facts) == 0 && !S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode) &&
           !S_ISLNK(facts.st_mode);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing{::opendir(folder.c_str()), ::closedir};
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

void rename(const std::string& from, const std::string& to) {
    checked([&] { return ::rename(from.c_str(), to.c_str()); });
}

bool removeFile(const std::string& name) {
    if (::unlink(name.c_str()) == 0) return true;
    if (errno != ENOENT && errno != ENOTDIR) fail();
    return false;
}

void syncFolder(const std::string& name) {
    const Handle folder = open(name, OpenMode::read);
    // Network file systems refuse to sync a folder; their server has already made the change.
    ::fsync(descriptor(folder));
    close(folder);
}

std::string resolved(const std::string& name) {
    // A last link that leads to nothing yet is followed by hand: writing through it would make its target.
    std::filesystem::path path = standardPath(name);
    std::error_code unread;
    for (int hop = 0; hop < linksFollowed && std::filesystem::is_symlink(std::filesystem::symlink_status(path, unread));
         ++hop) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, unread);
        if (unread) return name;
        path = path.parent_path() / target;
    }
    std::error_code unresolved;
    const std::u8string text = std::filesystem::weakly_canonical(path, unresolved).generic_u8string();
    return unresolved ? name : std::string{text.begin(), text.end()};
}

bool isRemovableDrive(const std::string& /*root*/) {
    // Drives are folders under the root here.
    return false;
}

std::string defaultRoot() {
    return environmentValue("HOME") + "/.local/share/orvak";
}

std::string programFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string environmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? value : "";
}

}  // namespace orvak::os::native
