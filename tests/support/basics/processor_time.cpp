/*
 * Reads the processor clock of the whole process and joins its seconds and nanoseconds into one
 * duration.
 */
#include "support/basics/processor_time.h"

#include <ctime>

namespace orvak::support {

std::chrono::nanoseconds processorTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

}  // namespace orvak::support
