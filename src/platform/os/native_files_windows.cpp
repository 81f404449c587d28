#include "platform/os/native_files.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "platform/os/windows_api.h"

namespace orvak::os::native {
namespace {

using std::chrono::system_clock;

/// Windows counts time in tenths of a microsecond since 1601.
using FileTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr FileTicks ticksBefore1970{116'444'736'000'000'000};

constexpr DWORD shareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr std::size_t largestTransfer = 16 << 20;

HANDLE handleOf(Handle file) {
    return reinterpret_cast<HANDLE>(file);
}

DWORD low(std::uint64_t value) {
    return static_cast<DWORD>(value);
}

DWORD high(std::uint64_t value) {
    return static_cast<DWORD>(value >> 32);
}

std::uint64_t joined(DWORD upper, DWORD lower) {
    return std::uint64_t{upper} << 32 | lower;
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = low(offset);
    position.OffsetHigh = high(offset);
    return position;
}

DWORD disposition(OpenMode mode) {
    switch (mode) {
        case OpenMode::openOrCreate:
        case OpenMode::create:
            // Emptied by the caller once it knows the file is only itself: a truncation would reach the other names.
            return OPEN_ALWAYS;
        case OpenMode::createNew:
            return CREATE_NEW;
        default:
            return OPEN_EXISTING;
    }
}

/// Opens a file or folder for its attributes or its name; null on failure. `more` may ask for a link itself.
OwnedHandle openEntry(const std::wstring& name, DWORD access, DWORD more = 0) {
    HANDLE entry = CreateFileW(name.c_str(), access, shareEverything, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | more, nullptr);
    return OwnedHandle{entry == INVALID_HANDLE_VALUE ? nullptr : entry};
}

/// Replaces a file that somebody has open, which MoveFileEx refuses. Works from Windows 10 on.
bool renameOverOpenFile(const std::wstring& from, const std::wstring& to) {
    constexpr auto renameWithFlags = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);  // FileRenameInfoEx
    constexpr BOOLEAN replaceAsPosixDoes = 0x1 | 0x2;

    const OwnedHandle source = openEntry(from, DELETE);
    if (!source) return false;
    std::vector<std::byte> storage(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(wchar_t));
    auto* request = reinterpret_cast<FILE_RENAME_INFO*>(storage.data());
    request->ReplaceIfExists = replaceAsPosixDoes;
    request->FileNameLength = low(to.size() * sizeof(wchar_t));
    std::ranges::copy(to, reinterpret_cast<wchar_t*>(storage.data() + offsetof(FILE_RENAME_INFO, FileName)));
    return SetFileInformationByHandle(source.get(), renameWithFlags, request, low(storage.size()));
}

FILETIME fileTimeOf(system_clock::time_point time) {
    const auto ticks = (std::chrono::floor<FileTicks>(time.time_since_epoch()) + ticksBefore1970).count();
    return {low(ticks), high(ticks)};
}

}  // namespace

Handle open(const std::string& name, OpenMode mode) {
    const bool reading = mode == OpenMode::read;
    const DWORD access = reading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    // A writer opens a link or junction itself, to see it for what it is, and never what it leads to.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (reading ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const std::wstring wide = widen(name);
    HANDLE file = CreateFileW(wide.c_str(), access, shareEverything, nullptr, disposition(mode), flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail();
    if (reading) return reinterpret_cast<Handle>(file);
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!GetFileInformationByHandle(file, &facts)) {
        const DWORD failure = GetLastError();
        CloseHandle(file);
        fail(failure);
    }
    if ((facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return reinterpret_cast<Handle>(file);
    CloseHandle(file);
    throw std::system_error{std::make_error_code(std::errc::too_many_symbolic_link_levels)};
}

void close(Handle file) noexcept {
    CloseHandle(handleOf(file));
}

FileStatus status(Handle file) {
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!GetFileInformationByHandle(handleOf(file), &facts)) fail();
    const FileTicks written{joined(facts.ftLastWriteTime.dwHighDateTime, facts.ftLastWriteTime.dwLowDateTime)};
    return {.isFolder = (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
            .size = joined(facts.nFileSizeHigh, facts.nFileSizeLow),
            .modified = system_clock::time_point{std::max(written, ticksBefore1970) - ticksBefore1970},
            .identity = {facts.dwVolumeSerialNumber, joined(facts.nFileIndexHigh, facts.nFileIndexLow)},
            .names = facts.nNumberOfLinks};
}

std::size_t readSome(Handle file, std::uint64_t offset, std::span<char> buffer) {
    OVERLAPPED position = at(offset);
    DWORD count = 0;
    const DWORD wanted = low(std::min(buffer.size(), largestTransfer));
    if (!ReadFile(handleOf(file), buffer.data(), wanted, &count, &position) && GetLastError() != ERROR_HANDLE_EOF) {
        fail();
    }
    return count;
}

std::size_t writeSome(Handle file, std::uint64_t offset, std::string_view bytes) {
    OVERLAPPED position = at(offset);
    DWORD count = 0;
    if (!WriteFile(handleOf(file), bytes.data(), low(std::min(bytes.size(), largestTransfer)), &count, &position))
        fail();
    return count;
}

void truncate(Handle file, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end)) fail();
}

void sync(Handle file) {
    if (!FlushFileBuffers(handleOf(file))) fail();
}

bool trySetModified(Handle file, system_clock::time_point time) {
    const FILETIME written = fileTimeOf(time);
    return SetFileTime(handleOf(file), nullptr, nullptr, &written) != 0;
}

Handle openItself(const std::string& name) {
    // The link or junction itself is opened, to be seen for what it is; its marks are never those of its target.
    OwnedHandle entry =
        openEntry(widen(name), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!entry) fail();
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!GetFileInformationByHandle(entry.get(), &facts)) fail();
    if ((facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        throw std::system_error{std::make_error_code(std::errc::too_many_symbolic_link_levels)};
    }
    return reinterpret_cast<Handle>(entry.release());
}

void setModified(Handle file, system_clock::time_point time) {
    if (!trySetModified(file, time)) fail();
}

void clearAttributes(Handle file) {
    // Times left at zero stay as they are.
    FILE_BASIC_INFO marks{};
    marks.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(handleOf(file), FileBasicInfo, &marks, sizeof marks)) fail();
}

bool lock(Handle file, ByteRange range, LockMode mode, bool wait) {
    OVERLAPPED position = at(range.offset);
    DWORD flags = mode == LockMode::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (!wait) flags |= LOCKFILE_FAIL_IMMEDIATELY;
    if (LockFileEx(handleOf(file), flags, 0, low(range.length), high(range.length), &position)) return true;
    if (GetLastError() != ERROR_LOCK_VIOLATION) fail();
    return false;
}

void unlock(Handle file, ByteRange range) noexcept {
    OVERLAPPED position = at(range.offset);
    UnlockFileEx(handleOf(file), 0, low(range.length), high(range.length), &position);
}

std::optional<FileStatus> status(const std::string& name) {
    const OwnedHandle entry = openEntry(widen(name), FILE_READ_ATTRIBUTES);
    if (!entry) return std::nullopt;
    return status(reinterpret_cast<Handle>(entry.get()));
}

bool isPlainFile(const std::string& name) {
    // The link itself is opened, not where it leads: a link or junction is no plain file even where it leads to one.
    const OwnedHandle entry = openEntry(widen(name), FILE_READ_ATTRIBUTES, FILE_FLAG_OPEN_REPARSE_POINT);
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!entry || !GetFileInformationByHandle(entry.get(), &facts)) return false;
    constexpr DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    return (facts.dwFileAttributes & notPlain) == 0 && facts.nNumberOfLinks == 1 &&
           GetFileType(entry.get()) == FILE_TYPE_DISK;
}

bool isDevice(const std::string& name) {
    const OwnedHandle entry = openEntry(widen(name), FILE_READ_ATTRIBUTES, FILE_FLAG_OPEN_REPARSE_POINT);
    return entry && GetFileType(entry.get()) != FILE_TYPE_DISK;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(widen((Path{folder} / "*").text()).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(narrow(name));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

void rename(const std::string& from, const std::string& to) {
    const std::wstring source = widen(from);
    const std::wstring target = widen(to);
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
    const DWORD refusal = GetLastError();
    if (refusal != ERROR_ACCESS_DENIED) fail(refusal);
    if (renameOverOpenFile(source, target)) return;
    // Denied over a file that is not protected means somebody has it open, on a system that cannot replace it then.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool isProtected = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    fail(isProtected ? refusal : ERROR_SHARING_VIOLATION);
}

bool removeFile(const std::string& name) {
    const std::wstring wide = widen(name);
    if (DeleteFileW(wide.c_str())) return true;
    if (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND) fail();
    return false;
}

void syncFolder(const std::string&) {
    // Renames are written through, and NTFS journals new names itself.
}

namespace {

/// What the system answers for an open file or folder: `\\?\C:\x` or `\\?\UNC\server\x`, given back in the usual
/// form. Empty when it cannot tell.
std::string finalName(HANDLE entry) {
    // Asked without room, it answers the room that the name needs, its end included.
    const DWORD needed = GetFinalPathNameByHandleW(entry, nullptr, 0, FILE_NAME_NORMALIZED);
    if (needed == 0) return {};
    std::wstring name(needed, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(entry, name.data(), needed, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= needed) return {};
    name.resize(length);
    constexpr std::wstring_view share = L"\\\\?\\UNC\\";
    constexpr std::wstring_view local = L"\\\\?\\";
    if (name.starts_with(share)) return "\\\\" + narrow(std::wstring_view{name}.substr(share.size()));
    if (name.starts_with(local)) return narrow(std::wstring_view{name}.substr(local.size()));
    return narrow(name);
}

}  // namespace

std::string resolved(const std::string& name) {
    Path existing{name};
    std::vector<std::string> rest;
    while (!status(existing.text())) {
        const Path above = existing.parent();
        if (above.empty() || above == existing) return name;
        rest.push_back(existing.name());
        existing = above;
    }
    const OwnedHandle entry = openEntry(widen(existing.text()), FILE_READ_ATTRIBUTES);
    const std::string found = entry ? finalName(entry.get()) : std::string{};
    if (found.empty()) return name;
    Path whole{found};
    for (auto part = rest.rbegin(); part != rest.rend(); ++part) whole = whole / *part;
    return whole.text();
}

bool isRemovableDrive(const std::string& root) {
    return GetDriveTypeW(widen(root).c_str()) == DRIVE_REMOVABLE;
}

std::string defaultRoot() {
    return {};
}

std::string programFolder() {
    std::array<wchar_t, 4096> name{};
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), name.size());
    return Path{narrow({name.data(), length})}.parent().text();
}

std::string environmentValue(const std::string& name) {
    const wchar_t* value = _wgetenv(widen(name).c_str());
    return value != nullptr ? narrow(value) : "";
}

}  // namespace orvak::os::native
