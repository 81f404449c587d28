#pragma once

#include "common/station/station.h"

// Both screens edit this PC's row of `config` in place: a value is stored when its field is left.
namespace orvak::maintenance {

/// `config`: all of the settings.
void editSettings(common::Station& station);

/// `confORVAK`: those that issuing documents needs. Opening it switches the electronic note on.
void editShortSettings(common::Station& station);

}  // namespace orvak::maintenance
