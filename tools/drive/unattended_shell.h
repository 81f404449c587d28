#pragma once

#include <ostream>
#include <string>

#include "platform/os/shell.h"

namespace orvak::drive {

/// The computer's own shell, for a program that nobody watches: documents and pages are named in the output, and no
/// viewer is started for them. With a `computer` name it passes for that computer of the installation.
class UnattendedShell final : public os::Shell {
public:
    UnattendedShell(const os::FileSystem& files, std::ostream& output, std::string computer = {})
        : files_{files}, system_{os::systemShell(files)}, output_{output}, computer_{std::move(computer)} {}

    Result<void> openDocument(const os::Path& document) override {
        if (!files_.isFile(document)) return system_->openDocument(document);
        return openUrl(document.text());
    }
    Result<void> openUrl(std::string_view url) override {
        output_ << "opened: " << url << '\n';
        return {};
    }

    Result<void> start(const os::Command& command) override { return system_->start(command); }
    Result<int> run(const os::Command& command) override { return system_->run(command); }
    Result<void> startBatch(const os::Path& file) override { return system_->startBatch(file); }
    bool isRunning(std::string_view program) override { return system_->isRunning(program); }
    Result<void> sendToPrinter(std::string_view port, std::string_view bytes) override {
        return system_->sendToPrinter(port, bytes);
    }
    Result<void> shutDown(os::ShutDown how) override { return system_->shutDown(how); }
    bool isOnline() override { return system_->isOnline(); }
    std::string computerName() override { return computer_.empty() ? system_->computerName() : computer_; }
    std::string userName() override { return system_->userName(); }

private:
    os::FileSystem files_;
    std::unique_ptr<os::Shell> system_;
    std::ostream& output_;
    std::string computer_;
};

}  // namespace orvak::drive
