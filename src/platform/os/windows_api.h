#pragma once

// What the *_windows.cpp files share. Nothing else includes this.

#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <memory>
#include <string>
#include <string_view>

#include <windows.h>

namespace orvak::os::native {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

/// Windows' own words for an error code.
std::string errorText(DWORD code);
/// Throws the std::system_error that stands for the code.
[[noreturn]] void fail(DWORD code = GetLastError());

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

}  // namespace orvak::os::native
