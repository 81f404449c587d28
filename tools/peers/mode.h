#pragma once

#include <optional>
#include <string_view>

namespace orvak::peers {

/// How the stand-ins behave. All but `silent` touch only what goes out to the authority or the card network.
enum class Mode {
    normal,
    reject,  ///< Notes, events, voidings and card payments are refused; to queries the service is down.
    silent,  ///< Every request is taken and dropped.
    slow,    ///< The reply comes late, and in two pieces.
    torn,    ///< The request is carried out, and only half of the reply is ever written.
    lost,    ///< Notes, events and voidings are registered, but no reply comes. Queries are answered.
};

std::string_view nameOf(Mode mode);
std::optional<Mode> modeNamed(std::string_view name);

}  // namespace orvak::peers
