#pragma once

#include <string_view>

#include "drive/cashier.h"
#include "platform/base/date.h"

// The customer's service orders, which the support console opens by name: each day the order of the day before is
// attended, and a new one is opened.
namespace orvak::year {

/// What a day at the service orders did.
struct ServiceDay {
    int opened = 0;
    int attended = 0;
};

/// From the main screen to the program ended, as the console leaves it: the customer's latest order attended on `day`
/// if it was still open, then a new order of the customer scheduled for the next day. Each is checked in the list of
/// the customer's orders.
ServiceDay serveOrders(drive::Cashier& cashier, std::string_view customer, Date day);

}  // namespace orvak::year
