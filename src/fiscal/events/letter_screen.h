#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::events {

/// `cartacor`: sends one correction letter for an NF-e. `utcOffset` is the opener's, and the operator may change it.
void showLetterScreen(common::Station& station, std::string& utcOffset);

}  // namespace orvak::events
