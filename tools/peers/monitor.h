#pragma once

#include <memory>
#include <string>

#include "peers/watcher.h"
#include "peers/world.h"

namespace orvak::peers {

/// Installs a stand-in for the command-file monitor in `folder`. `state` is the code under which it voids numbers.
std::unique_ptr<Watcher> monitorIn(World& world, const os::Path& folder, std::string state);

}  // namespace orvak::peers
