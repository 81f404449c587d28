#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace orvak::net {

/// The limits of one exchange with a server. Certificates are always checked.
struct Connection {
    std::chrono::milliseconds connectLimit = std::chrono::seconds{30};
    /// For the whole exchange.
    std::chrono::milliseconds timeLimit = std::chrono::minutes{2};
    /// Asked several times a second: the place to keep a window painted. True gives up.
    std::function<bool()> cancelled;
    /// The native name of a PEM file with the authorities to trust; the system's own when empty.
    std::string trustedCertificates;
};

}  // namespace orvak::net
