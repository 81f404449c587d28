#pragma once

#include "common/station/station.h"

namespace orvak::transport {

/// `MENUMDFE`: the MDF-e screen `mdfe1`, with its vehicles, drivers and documents, from an empty route.
void openManifests(common::Station& station);

}  // namespace orvak::transport
