#pragma once

#include <chrono>

#include "platform/base/date.h"

namespace orvak {

/// What the wall clock showed at that instant, such as a file's time of modification.
[[nodiscard]] DateTime localTime(std::chrono::system_clock::time_point instant);

}  // namespace orvak
