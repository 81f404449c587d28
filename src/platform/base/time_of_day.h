#pragma once

#include <string_view>

#include "platform/base/date.h"

namespace orvak {

/// Whether the text is an hour of the day as "HH:MM" or "HH:MM:SS": "23:59" is, "24:00" and "08:61" are not.
[[nodiscard]] constexpr bool isTimeOfDay(std::string_view text) {
    if (text.size() != 5 && text.size() != 8) return false;
    const auto part = [&text](std::size_t start) {
        const char tens = text[start];
        const char units = text[start + 1];
        if (tens < '0' || tens > '9' || units < '0' || units > '9') return 100;
        return (tens - '0') * 10 + (units - '0');
    };
    for (std::size_t colon = 2; colon < text.size(); colon += 3) {
        if (text[colon] != ':') return false;
    }
    return part(0) < 24 && part(3) < 60 && (text.size() == 5 || part(6) < 60);
}

[[nodiscard]] constexpr int secondsSinceMidnight(const DateTime& moment) {
    return (moment.hour * 60 + moment.minute) * 60 + moment.second;
}

}  // namespace orvak
