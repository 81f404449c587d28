#include "platform/base/clock.h"

#include <ctime>

#include <fmt/chrono.h>

namespace orvak {

DateTime SystemClock::now() const {
    const std::tm local = fmt::localtime(std::time(nullptr));
    return {.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec};
}

}  // namespace orvak
