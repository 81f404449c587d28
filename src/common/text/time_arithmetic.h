#pragma once

#include <string>
#include <string_view>

#include "platform/base/decimal.h"

// Worked time, as the employee reports show it: a count of minutes, "HHHMM" texts of hours and minutes, "HHMM" clock
// texts and decimal hours.
namespace orvak::common {

/// `minhora`: 125 minutes give "00205". A part too wide for its three or two digits shows as asterisks, and a negative
/// count as a negative number of minutes has no sign to show, so it is written as its absolute value.
std::string hoursAndMinutes(Decimal minutes);

/// `difhora`: the time between two clock texts, as `hoursAndMinutes`, never across midnight. A text longer than four
/// characters reads as three hour characters and two of minutes.
std::string timeBetween(std::string_view end, std::string_view start);

/// `horamin`: the minutes of a clock text "HHMM".
int minutesOf(std::string_view clock);

/// `dechora`: 1.5 hours give 1.30, the minutes written as hundredths.
Decimal hoursDotMinutes(Decimal hours);

}  // namespace orvak::common
