#pragma once

#include <string>
#include <string_view>

#include "drive/cashier.h"
#include "platform/base/date.h"

// Service orders, whose screens the support console opens by name: each day the technician attends the order of the
// day before, and the customer calls for a new one.
namespace orvak::year {

/// What a day at the service orders did.
struct ServiceDay {
    int opened = 0;
    int attended = 0;
};

/// Who calls for service, and who attends.
struct ServiceCall {
    std::string_view customer;
    std::string technician;  ///< the employee's code
};

/// From the main screen back to it: registers a technician as an employee. Answers the code that was given.
std::string registerTechnician(drive::Cashier& cashier, const std::string& name);

/// From the main screen to the program ended, as the console leaves it: the technician's latest order attended on
/// `day` on the technician's list if it was still open, then a new order of the customer, for that technician,
/// scheduled for the next day. Each is checked in the list where it was typed.
ServiceDay serveOrders(drive::Cashier& cashier, const ServiceCall& call, Date day);

}  // namespace orvak::year
