#pragma once

#include <optional>

#include "common/station/folders.h"
#include "platform/forms/desktop.h"
#include "platform/os/file_system.h"

namespace orvak::startup {

/// `pastatr`: the installation's companies, to which `novaemp` adds. Nothing after Esc.
std::optional<common::Company> chooseCompany(forms::Desktop& desktop, const os::FileSystem& files);

}  // namespace orvak::startup
