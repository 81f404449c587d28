/*
 * Converts between the modes and their names through one table, indexed by the enumerator's value.
 */
#include "peers/mode.h"

#include <algorithm>
#include <array>

namespace orvak::peers {
namespace {

// In the order of the enumerators: "slow" is at 3, like `Mode::slow`.
constexpr std::array<std::string_view, 6> names{"normal", "reject", "silent", "slow", "torn", "lost"};

}  // namespace

std::string_view nameOf(Mode mode) {
    return names.at(static_cast<std::size_t>(mode));
}

std::optional<Mode> modeNamed(std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return static_cast<Mode>(found - names.begin());
}

}  // namespace orvak::peers
