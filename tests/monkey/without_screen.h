#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace orvak::monkey {

/// The reason why the target is expected to open no screen on the demonstration company, or nothing when it must open
/// one.
std::optional<std::string_view> whyWithoutScreen(std::string_view target);

/// The names on the list that are no target of this version: a renamed or removed one that the list still holds.
std::vector<std::string_view> unknownWithoutScreen();

}  // namespace orvak::monkey
