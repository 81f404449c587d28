#pragma once

#include <memory>
#include <string>

#include "peers/world.h"
#include "platform/os/automation.h"

// Stand-ins for the Windows components. The world must outlive every call to them.
namespace orvak::peers {

/// `state` is the code under which they void numbers.
std::shared_ptr<os::Component> nfeComponent(World& world, std::string state);
std::shared_ptr<os::Component> nfceComponent(World& world, std::string state);

/// The library that sends a batch in one call and fetches its result in another.
std::shared_ptr<os::Component> batchLibrary(World& world);

}  // namespace orvak::peers
