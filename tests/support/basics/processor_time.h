#pragma once

#include <chrono>

// Tests that bound how long the program takes hold it to its work, not to the clock: on a busy test machine other
// programs lengthen the one but not the other.
namespace orvak::support {

/// The time that this process has spent on the processor so far, all its threads together.
std::chrono::nanoseconds processorTime();

}  // namespace orvak::support
