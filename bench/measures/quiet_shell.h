#pragma once

#include <memory>
#include <string>

#include "platform/os/shell.h"

namespace orvak::bench {

/// The computer's shell for a benchmark: the programs that the work itself runs are run, but nothing of the desktop
/// is started, neither a viewer for a document nor a program or batch left running behind it.
class QuietShell final : public os::Shell {
public:
    explicit QuietShell(const os::FileSystem& files) : system_{os::systemShell(files)} {}

    Result<void> start(const os::Command&) override { return {}; }
    Result<int> run(const os::Command& command) override { return system_->run(command); }
    Result<void> startBatch(const os::Path&) override { return {}; }
    bool isRunning(std::string_view program) override { return system_->isRunning(program); }
    Result<void> openDocument(const os::Path&) override { return {}; }
    Result<void> openUrl(std::string_view) override { return {}; }
    Result<void> sendToPrinter(std::string_view, std::string_view) override { return {}; }
    Result<void> shutDown(os::ShutDown) override { return refusal("a benchmark does not shut the computer down"); }
    bool isOnline() override { return system_->isOnline(); }
    std::string computerName() override { return system_->computerName(); }
    std::string userName() override { return system_->userName(); }

private:
    std::unique_ptr<os::Shell> system_;
};

}  // namespace orvak::bench
