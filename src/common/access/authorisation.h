#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// The dialogs by which a supervisor allows, on the spot, what the operator may not do alone. They only give the
// verdict: the caller does the act, and the logged-in user stays who he was.
namespace orvak::common {

/// `senhag`: asks until a supervisor's password is typed, and answers his name. Nothing after Esc.
[[nodiscard]] std::optional<std::string> askSupervisor(Station& station);

/// `senham2`: asks for a number, which is not checked, and then as `askSupervisor`.
[[nodiscard]] std::optional<std::string> askNumberThenSupervisor(Station& station);

/// `senham1`: gives one try at the day code of the computer's current date.
[[nodiscard]] bool askDayCode(Station& station);

/// The code that support gives over the telephone, 0 to 999: day × month + the year's last two digits.
int dayCode(Date date);

/// Tells the user and ends the program if this is a terminal that can no longer reach the network folder.
void requireNetwork(const Station& station);

}  // namespace orvak::common
