#pragma once

#include "common/station/station.h"
#include "maintenance/console/procedures.h"

namespace orvak::maintenance {

/// `janelacomando`: takes the technician's statements, one at a time, and shows what they print. Its `DO` runs one of
/// `procedures`.
void runConsole(common::Station& station, Procedures procedures);

}  // namespace orvak::maintenance
