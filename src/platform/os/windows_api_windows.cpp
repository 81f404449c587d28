#include "platform/os/windows_api.h"

#include <array>
#include <system_error>

namespace orvak::os::native {
namespace {

std::errc meaningOf(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            return std::errc::no_such_file_or_directory;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_NETNAME_DELETED:
        case ERROR_NOT_READY:
            return std::errc::not_a_directory;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return std::errc::file_exists;
        case ERROR_ACCESS_DENIED:
            return std::errc::permission_denied;
        case ERROR_WRITE_PROTECT:
            return std::errc::read_only_file_system;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::errc::device_or_resource_busy;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::errc::no_space_on_device;
        case ERROR_NOT_SAME_DEVICE:
            return std::errc::cross_device_link;
        default:
            return std::errc::io_error;
    }
}

}  // namespace

std::wstring widen(std::string_view utf8) {
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size));
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    constexpr int mostBytesPerUnit = 3;
    const int size = static_cast<int>(utf16.size());
    std::string text(utf16.size() * mostBytesPerUnit, '\0');
    text.resize(
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), size * mostBytesPerUnit, nullptr, nullptr));
    return text;
}

std::string errorText(DWORD code) {
    constexpr DWORD onOneLine =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    std::array<wchar_t, 512> text{};
    const DWORD length = FormatMessageW(onOneLine, nullptr, code, 0, text.data(), text.size(), nullptr);
    return length > 0 ? narrow({text.data(), length}) : "Windows " + std::to_string(code);
}

void fail(DWORD code) {
    throw std::system_error{std::make_error_code(meaningOf(code)), errorText(code)};
}

}  // namespace orvak::os::native
