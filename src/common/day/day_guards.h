#pragma once

#include "common/station/station.h"

namespace orvak::common {

/// `verifecha`: whether anything may still be posted today. After the day's closing it says no, or offers to reopen
/// the day where there are several closings; even then the answer is false, and the user starts his screen again.
/// A refusal leaves Alt+R in the keyboard, for the menu bar.
[[nodiscard]] bool mayPostToday(const Station& station);

/// `TFECHA`: ends the program, saying why, when the last sale is dated after today or a stock entry of another day
/// is pending.
void requirePreviousDayClosed(const Station& station);

}  // namespace orvak::common
