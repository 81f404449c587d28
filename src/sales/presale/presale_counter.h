#pragma once

#include "common/station/station.h"

namespace orvak::presale {

/// `venped`: takes one order after another, until the operator leaves. An order is a sale without a fiscal document.
void showCounter(common::Station& station);

}  // namespace orvak::presale
