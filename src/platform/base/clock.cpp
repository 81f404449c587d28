/*
 * Breaks a system clock instant into local calendar and clock parts.
 */
#include "platform/base/clock.h"

#include <ctime>

#include <fmt/chrono.h>

#include "platform/base/local_time.h"

namespace orvak {

DateTime SystemClock::now() const {
    return localTime(std::chrono::system_clock::now());
}

DateTime localTime(std::chrono::system_clock::time_point instant) {
    // A tm counts years from 1900 and months from 0, so 120 and 11 mean December 2020.
    const std::tm local = fmt::localtime(std::chrono::system_clock::to_time_t(instant));
    return {.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec};
}

}  // namespace orvak
