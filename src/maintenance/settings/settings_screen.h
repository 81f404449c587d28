#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// `config`: edits this PC's settings in place.
void editSettings(common::Station& station);

}  // namespace orvak::maintenance
