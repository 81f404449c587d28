#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/os/shell.h"

namespace orvak::support {

struct PrinterJob {
    std::string port;
    std::string bytes;

    friend bool operator==(const PrinterJob&, const PrinterJob&) = default;
};

/// A shell that starts nothing and remembers what it was asked. Paths compare without regard to case.
class RecordingShell : public os::Shell {
public:
    // What was asked, in order.
    std::vector<os::Command> programs;
    std::vector<os::Path> batches;
    std::vector<os::Path> documents;
    std::vector<std::string> urls;
    std::vector<PrinterJob> printerJobs;
    std::vector<os::ShutDown> shutDowns;

    // What it answers.
    bool online = true;
    std::set<std::string> running;
    std::string computer = "CAIXA1";
    std::string user = "operador";
    /// When set, every request is recorded and then fails with this.
    std::optional<Error> failure;
    /// The programs that are not installed: starting one is recorded and fails as the system's shell would.
    std::set<std::string> absent;
    /// Plays the part of the programs that are started, and gives their exit code.
    std::function<int(const os::Command&)> onProgram;
    /// Is told each request as a line such as `document C:\ORVAK-E\pedido.PDF`.
    std::function<void(const std::string&)> onRequest;

    /// Each program with its arguments, joined by blanks.
    std::vector<std::string> commandLines() const;

    Result<void> start(const os::Command& command) override;
    Result<int> run(const os::Command& command) override;
    Result<void> startBatch(const os::Path& file) override;
    bool isRunning(std::string_view program) override;
    Result<void> openDocument(const os::Path& document) override;
    Result<void> openUrl(std::string_view url) override;
    Result<void> sendToPrinter(std::string_view port, std::string_view bytes) override;
    Result<void> shutDown(os::ShutDown how) override;
    bool isOnline() override { return online; }
    std::string computerName() override { return computer; }
    std::string userName() override { return user; }

private:
    Result<void> answer(std::string_view kind, std::string_view subject) const;
};

}  // namespace orvak::support
