#pragma once

#include "common/station/station.h"

namespace orvak::soak {

/// Lets the sale operation 5102 enter as 1102, so that a supplier's sale note is taken in as a purchase for resale.
void enterSalesAsPurchases(common::Station& station);

}  // namespace orvak::soak
