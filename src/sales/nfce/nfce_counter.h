#pragma once

#include "common/station/station.h"

namespace orvak::nfce {

/// `nfce`: the consumer counter. Each sale that is paid there leaves as an NFC-e.
/// The launcher checks the day and the settings first. Returns when the operator leaves.
void showCounter(common::Station& station);

}  // namespace orvak::nfce
