#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/installation/company_list.h"
#include "common/station/station.h"
#include "measures/quiet_shell.h"
#include "platform/os/automation.h"

namespace orvak::bench {

/// The first company of an installation, as a station without a desktop sees it; it starts nothing of the desktop.
struct ShopStation {
    explicit ShopStation(const std::string& root)
        : files{std::filesystem::absolute(root).string()},
          shell{std::make_unique<QuietShell>(files)},
          automation{os::systemAutomation()},
          station{{files, clock, *shell, *automation}, common::listCompanies(files).front()} {}

    os::FileSystem files;
    const SystemClock clock;
    std::unique_ptr<os::Shell> shell;
    std::unique_ptr<os::Automation> automation;
    common::Station station;
};

}  // namespace orvak::bench
