#pragma once

#include "platform/base/date.h"

namespace orvak {

[[nodiscard]] constexpr int secondsSinceMidnight(const DateTime& moment) {
    return (moment.hour * 60 + moment.minute) * 60 + moment.second;
}

}  // namespace orvak
