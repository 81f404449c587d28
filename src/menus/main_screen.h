#pragma once

#include "common/station/station.h"

namespace orvak::menus {

/// `estancia1`, `DRAVO`, `DRAVO2`: prepares the run for the user who has just logged in, and works the main screen
/// until he ends the program. From its opening, Alt+M shows the digital certificate on every screen.
void runMainScreen(common::Station& station);

/// `menusuporte`, `menuACBR`: binds Ctrl+L to the support screen and Ctrl+M to the monitor's, for the rest of the run.
void bindSupportKeys(common::Station& station);

}  // namespace orvak::menus
