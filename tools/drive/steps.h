#pragma once

#include <string>

#include "drive/cashier.h"

// The cashier's smallest steps, each let run to where the program waits again, and timed as the cashier's steps are.
namespace orvak::drive {

void press(Cashier& cashier, forms::Key key);
void click(Cashier& cashier, const std::string& caption);

/// Whether the program stands at its main screen, with nothing open over it.
bool isMainScreen(const forms::Snapshot& top);

}  // namespace orvak::drive
