#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/shell.h"

/// The shell calls that differ between operating systems; private to this library.
/// Names are the system's own, in UTF-8. Failures throw std::system_error.
namespace orvak::os::native {

struct Launch {
    /// A full name, or a bare one that the system looks for.
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
    bool hidden = false;
};

void start(const Launch& launch);
int run(const Launch& launch);
void startBatch(const std::string& file, const std::string& folder);
bool isRunning(std::string_view program);
/// Opens a document or an address.
void show(const std::string& target);
/// `port` is `LPTn`, `COMn` or `\\computer\printer`.
void sendToPrinter(const std::string& port, std::string_view bytes);
void shutDown(ShutDown how);
bool isOnline();
std::string computerName();
std::string userName();

}  // namespace orvak::os::native
