#pragma once

#include <vector>

#include "platform/os/path.h"

namespace orvak::peers {

/// An outside program that takes its orders from files.
class Watcher {
public:
    virtual ~Watcher() = default;

    /// Where its orders appear.
    virtual std::vector<os::Path> folders() const = 0;
    /// Takes and answers those that are there.
    virtual void serve() = 0;
};

}  // namespace orvak::peers
