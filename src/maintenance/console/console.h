#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// `janelacomando`: takes the technician's statements, one at a time, and shows what they print.
void runConsole(common::Station& station);

}  // namespace orvak::maintenance
