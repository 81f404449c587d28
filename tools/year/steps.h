#pragma once

#include <string>

#include "drive/cashier.h"
#include "drive/steps.h"

// The cashier's small steps that every activity of the day takes, each let run to where the program waits again.
namespace orvak::year {

using drive::click;
using drive::isMainScreen;
using drive::press;

/// From a counter or a dialog back to the main screen: Esc on screens, No to questions, OK to notices.
void backToMainScreen(drive::Cashier& cashier);

/// Yes to the question that stands, which must be `question`.
void confirm(drive::Cashier& cashier, const std::string& question);

/// The text of a field or label on show; throws when there is none of that name.
std::string valueOf(drive::Cashier& cashier, const std::string& control);

/// From the main screen to the support console, through the support screen and its code.
void openConsole(drive::Cashier& cashier);
/// At the console: runs `procedure`, which must show `screen`.
void runAtConsole(drive::Cashier& cashier, const std::string& procedure, const std::string& screen);
/// Leaves the console, which ends the program.
void closeConsole(drive::Cashier& cashier);

}  // namespace orvak::year
