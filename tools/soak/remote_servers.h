#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "soak/kills.h"
#include "support/basics/mariadb_server.h"

namespace orvak::soak {

/// A server for each worker of a round, whose database only that worker's copy of the installation reaches.
struct RemoteServers {
    explicit RemoteServers(int jobs) {
        if (!support::MariaDbServer::installed()) throw std::runtime_error{"MariaDB is not installed"};
        for (int slot = 0; slot < std::max(1, jobs); ++slot) all.push_back(std::make_unique<support::MariaDbServer>());
    }
    const support::MariaDbServer& of(const Slot& slot) const { return *all.at(static_cast<std::size_t>(slot.number)); }

    std::vector<std::unique_ptr<support::MariaDbServer>> all;
};

/// The copy of the installation in `root` copies into the server and fetches from it, whose tables hold nothing yet.
void reachServer(const std::string& root, const support::MariaDbServer& server);

}  // namespace orvak::soak
