#include "common/text/time_arithmetic.h"

#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr int minutesInHour = 60;

/// `strzero`: rounded, zero-filled to the width, all asterisks where it does not fit.
std::string zeroFilled(Decimal value, std::size_t width) {
    const std::string digits = value.rounded(0).toString(0);
    if (digits.size() > width) return std::string(width, '*');
    return std::string(width - digits.size(), '0') + digits;
}

/// The whole part of a part of a clock text; 0 where it holds no number.
int partOf(std::string_view clock, std::size_t start, std::size_t count) {
    return static_cast<int>(leadingInteger(trim(mid(clock, start, count))));
}

int clockMinutes(std::string_view clock) {
    if (length(clock) > 4) return partOf(clock, 0, 3) * minutesInHour + partOf(clock, 3, 2);
    return partOf(clock, 0, 2) * minutesInHour + partOf(clock, 2, 2);
}

}  // namespace

std::string hoursAndMinutes(Decimal minutes) {
    const Decimal count = minutes.abs();
    const Decimal hours = (count / minutesInHour).truncated(0);
    return zeroFilled(hours, 3) + zeroFilled(count - hours * minutesInHour, 2);
}

std::string timeBetween(std::string_view end, std::string_view start) {
    return hoursAndMinutes(std::abs(clockMinutes(end) - clockMinutes(start)));
}

int minutesOf(std::string_view clock) {
    return partOf(clock, 0, 2) * minutesInHour + partOf(clock, 2, 2);
}

Decimal hoursDotMinutes(Decimal hours) {
    const Decimal whole = hours.truncated(0);
    return whole + (hours - whole) * "0.6"_d;
}

}  // namespace orvak::common
