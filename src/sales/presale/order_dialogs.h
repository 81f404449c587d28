#pragma once

#include "common/station/station.h"

// What is done to a stored order away from the counter.
namespace orvak::presale {

/// `impnota`: asks for an order's number, and shows or prints that order.
void showOrderViewer(common::Station& station);

/// `mvcli`: gives one order after another a different seller.
void showSellerChange(common::Station& station);

/// `mudcli`: gives an order a different customer.
void showCustomerChange(common::Station& station);

}  // namespace orvak::presale
