#include "platform/os/native_shell.h"

#include <array>

#include "platform/base/text.h"
#include "platform/os/command_line.h"
#include "platform/os/windows_api.h"

// These need <windows.h> before them.
#include <shellapi.h>
#include <tlhelp32.h>
#include <wininet.h>

namespace orvak::os::native {
namespace {

OwnedHandle owned(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) fail();
    return OwnedHandle{handle};
}

/// Opens `target` as Explorer would, and answers the process if one was started for it. Unlike CreateProcess this
/// finds registered programs such as WordPad, and can ask for an administrator's consent.
OwnedHandle shellOpen(const std::string& target, const std::string& parameters, const std::string& folder,
                      bool hidden) {
    const std::wstring wideTarget = widen(target);
    const std::wstring wideParameters = widen(parameters);
    const std::wstring wideFolder = widen(folder);
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"open";
    request.lpFile = wideTarget.c_str();
    request.lpParameters = parameters.empty() ? nullptr : wideParameters.c_str();
    request.lpDirectory = folder.empty() ? nullptr : wideFolder.c_str();
    request.nShow = hidden ? SW_HIDE : SW_SHOWNORMAL;
    if (!ShellExecuteExW(&request)) fail();
    return OwnedHandle{request.hProcess};
}

OwnedHandle launchProgram(const Launch& launch) {
    // Given no extension, Windows might pick a batch file of that name.
    const std::string program = launch.program + (Path{launch.program}.extension().empty() ? ".exe" : "");
    return shellOpen(program, windowsCommandLine(launch.arguments), launch.folder, launch.hidden);
}

void obtainShutDownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) fail();
    const OwnedHandle closer{token};
    TOKEN_PRIVILEGES wanted{};
    wanted.PrivilegeCount = 1;
    wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &wanted.Privileges[0].Luid)) fail();
    // It reports success even when the privilege was withheld.
    AdjustTokenPrivileges(token, FALSE, &wanted, 0, nullptr, nullptr);
    if (GetLastError() != ERROR_SUCCESS) fail();
}

std::string nameFrom(BOOL(WINAPI* ask)(LPWSTR, LPDWORD)) {
    std::array<wchar_t, 257> name{};
    DWORD size = name.size();
    return ask(name.data(), &size) ? narrow(name.data()) : "";
}

}  // namespace

void start(const Launch& launch) {
    launchProgram(launch);
}

int run(const Launch& launch) {
    const OwnedHandle process = launchProgram(launch);
    if (!process) fail(ERROR_BAD_EXE_FORMAT);
    DWORD code = 0;
    WaitForSingleObject(process.get(), INFINITE);
    if (!GetExitCodeProcess(process.get(), &code)) fail();
    return static_cast<int>(code);
}

void startBatch(const std::string& file, const std::string& folder) {
    shellOpen(file, "", folder, /*hidden=*/true);
}

bool isRunning(std::string_view program) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    const OwnedHandle closer{snapshot};
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    for (BOOL more = Process32FirstW(snapshot, &process); more; more = Process32NextW(snapshot, &process)) {
        if (equalIgnoringCase(narrow(process.szExeFile), program)) return true;
    }
    return false;
}

void show(const std::string& target) {
    shellOpen(target, "", "", /*hidden=*/false);
}

void sendToPrinter(const std::string& port, std::string_view bytes) {
    const std::wstring device = widen(port.starts_with('\\') ? port : R"(\\.\)" + port);
    const OwnedHandle printer =
        owned(CreateFileW(device.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    while (!bytes.empty()) {
        DWORD count = 0;
        if (!WriteFile(printer.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)) fail();
        if (count == 0) fail(ERROR_TIMEOUT);
        bytes.remove_prefix(count);
    }
}

void shutDown(ShutDown how) {
    obtainShutDownPrivilege();
    if (!ExitWindowsEx((how.restart ? EWX_REBOOT : EWX_SHUTDOWN) | (how.forced ? EWX_FORCE : 0), 0)) fail();
}

bool isOnline() {
    DWORD kind = 0;
    return InternetGetConnectedState(&kind, 0);
}

std::string computerName() {
    return nameFrom(GetComputerNameW);
}

std::string userName() {
    return nameFrom(GetUserNameW);
}

}  // namespace orvak::os::native
