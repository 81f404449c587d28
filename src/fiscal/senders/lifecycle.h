#pragma once

#include "fiscal/senders/outcome.h"

// What the senders need done when the program starts and ends.
namespace orvak::senders {

/// At start-up: where the ACBr Monitor is installed and does not answer, starts it.
void wakeMonitor(common::Station& station);

/// When the main screen opens, before its menu bar is chosen: sets up the components that are installed, warns of a
/// certificate about to expire, and looks for notes left in contingency, which may set `config.tpemis` back to "1".
void openSenders(common::Station& station);

/// On "Sair": clears the monitor's general command and reply files and looks for notes left in contingency.
void closeSenders(common::Station& station);

}  // namespace orvak::senders
