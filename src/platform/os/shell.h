#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/os/file_system.h"

namespace orvak::os {

/// A program to start. No command interpreter ever sees the arguments.
struct Command {
    /// A bare name is looked for in the home folder, then among the system's programs.
    Path program;
    std::vector<std::string> arguments;
    /// Where it starts; the home folder when empty.
    Path folder;
    /// Whether its window stays out of sight.
    bool hidden = false;
};

struct ShutDown {
    bool restart = false;
    /// Whether other programs are ended without being asked.
    bool forced = false;

    friend bool operator==(const ShutDown&, const ShutDown&) = default;
};

/// What the program asks of the computer around it. Tests put a recording one in its place.
class Shell {
public:
    virtual ~Shell() = default;

    /// Starts the program and goes on.
    virtual Result<void> start(const Command& command) = 0;
    /// Starts the program, waits for its end and answers its exit code.
    virtual Result<int> run(const Command& command) = 0;
    /// Starts a batch file of the installation in its own folder, out of sight, and goes on. Elsewhere than on
    /// Windows the file must be an executable script.
    virtual Result<void> startBatch(const Path& file) = 0;
    /// Whether a program with this file name (`monitor.exe`) is running on this computer.
    virtual bool isRunning(std::string_view program) = 0;

    /// Shows a file or folder in the program that the user has for it.
    virtual Result<void> openDocument(const Path& document) = 0;
    /// Shows an `http`, `https` or `mailto` address, or a bare `www.` one; any other kind is refused.
    virtual Result<void> openUrl(std::string_view url) = 0;
    /// Sends bytes as they are to a port (`LPT1`, `COM2`, `PRN`) or a shared printer (`\\caixa\cupom`).
    virtual Result<void> sendToPrinter(std::string_view port, std::string_view bytes) = 0;

    virtual Result<void> shutDown(ShutDown how) = 0;
    /// Whether the computer has a way to the internet. Nothing is sent to find out.
    virtual bool isOnline() = 0;
    virtual std::string computerName() = 0;
    virtual std::string userName() = 0;
};

/// The real thing, which finds programs and documents in `files`.
std::unique_ptr<Shell> systemShell(FileSystem files);

}  // namespace orvak::os
