#include "platform/os/native_shell.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/native_files.h"

namespace orvak::os::native {
namespace {

using Stream = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

/// As command interpreters report a program that a signal ended.
constexpr int signalExitBase = 128;

[[noreturn]] void fail(int code = errno) {
    throw std::system_error{code, std::generic_category()};
}

/// `input`, when given, becomes the program's standard input.
pid_t spawn(const Launch& launch, std::FILE* input = nullptr) {
    std::vector<std::string> words{launch.program};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());
    if (input != nullptr) posix_spawn_file_actions_adddup2(&actions, ::fileno(input), STDIN_FILENO);
    pid_t child = 0;
    const int failure = ::posix_spawnp(&child, pointers.front(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) fail(failure);
    return child;
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : signalExitBase + WTERMSIG(status);
}

Stream holding(std::FILE* opened, std::string_view bytes) {
    Stream stream{opened, std::fclose};
    if (!stream) fail();
    if (std::fwrite(bytes.data(), 1, bytes.size(), opened) != bytes.size() || std::fflush(opened) != 0) fail();
    return stream;
}

/// Windows numbers its ports from 1, Linux from 0.
std::string deviceOf(const std::string& port) {
    const std::int64_t number = leadingInteger(port.substr(3)) - 1;
    if (port.starts_with("COM")) return format("/dev/ttyS{}", number);
    const std::string usbPrinter = format("/dev/usb/lp{}", number);
    return status(usbPrinter) ? usbPrinter : format("/dev/lp{}", number);
}

}  // namespace

void start(const Launch& launch) {
    // Somebody must wait for it, or it would linger as a zombie.
    std::thread{waitFor, spawn(launch)}.detach();
}

int run(const Launch& launch) {
    return waitFor(spawn(launch));
}

void startBatch(const std::string& file, const std::string& folder) {
    start({.program = file, .folder = folder});
}

bool isRunning(std::string_view program) {
    for (const std::string& process : namesIn("/proc")) {
        if (!allDigits(process)) continue;
        std::ifstream commandLine{"/proc/" + process + "/cmdline"};
        std::string first;
        if (std::getline(commandLine, first, '\0') && equalIgnoringCase(Path{first}.name(), program)) return true;
    }
    return false;
}

void show(const std::string& target) {
    start({.program = "xdg-open", .arguments = {target}});
}

void sendToPrinter(const std::string& port, std::string_view bytes) {
    if (!port.starts_with('\\')) {
        const int device = ::open(deviceOf(port).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (device == -1) fail();
        holding(::fdopen(device, "w"), bytes);
        return;
    }
    // A shared printer is the print queue of the same name.
    const Stream job = holding(std::tmpfile(), bytes);
    if (std::fseek(job.get(), 0, SEEK_SET) != 0) fail();
    const Launch spooler{.program = "lp", .arguments = {"-s", "-o", "raw", "-d", port.substr(port.rfind('\\') + 1)}};
    if (waitFor(spawn(spooler, job.get())) != 0) fail(ENODEV);
}

void shutDown(ShutDown how) {
    Launch request{.program = "systemctl", .arguments = {how.restart ? "reboot" : "poweroff"}};
    if (how.forced) request.arguments.emplace_back("--ignore-inhibitors");
    if (run(request) != 0) fail(EPERM);
}

bool isOnline() {
    // Connecting a datagram socket only looks for a route. The address is a public one that belongs to nobody.
    constexpr std::uint16_t discardPort = 9;
    sockaddr_in faraway{.sin_family = AF_INET, .sin_port = htons(discardPort)};
    ::inet_pton(AF_INET, "203.0.113.1", &faraway.sin_addr);
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe == -1) return false;
    const bool routed = ::connect(probe, reinterpret_cast<const sockaddr*>(&faraway), sizeof faraway) == 0;
    ::close(probe);
    return routed;
}

std::string computerName() {
    std::array<char, 256> name{};
    ::gethostname(name.data(), name.size() - 1);
    return name.data();
}

std::string userName() {
    const passwd* account = ::getpwuid(::geteuid());
    return account != nullptr ? account->pw_name : environmentValue("USER");
}

}  // namespace orvak::os::native
