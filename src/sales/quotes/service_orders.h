#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// Service orders (`ordem`): calls of technical service for a customer, numbered from the one counter of all stations
// (`contord`). An order is open until its attended date is filled.
namespace orvak::quotes {

/// What the screens type of an order.
struct ServiceOrder {
    std::string kind;  ///< `tipos`, a code of `tbord`
    Date issued;       ///< `dt_emissao`
    std::string number;
    std::string problem;
    Date scheduled;  ///< `dt_agen`
    Date attended;   ///< `dt_aten`
    std::string technician;
    std::string startHour;  ///< as typed, "08:30"
    std::string endHour;
};

/// "08:30" is kept as "0830".
std::string storedHour(std::string_view typed);

/// The customer's orders, in number order.
std::vector<tables::Row> ordersOfCustomer(const common::Station& station, std::string_view customer);

/// The technician's orders (the first three characters of the employee's code), from the latest attended down to the
/// open ones, which come last.
std::vector<tables::Row> ordersOfTechnician(const common::Station& station, std::string_view employee);

/// Whether the order is still open.
bool isOpen(const tables::Row& order);

/// A new order of the customer under the counter's next number, which it answers: seven digits. Refused when another
/// terminal keeps holding the counter, or when the numbers are used up.
Result<tables::Row> openServiceOrder(const common::Station& station, std::string_view customer,
                                     std::string_view customerName, const ServiceOrder& order);

/// Takes back a new order that a crash cut short, and the number it took. Throws `os::SpoiltJournal`, changing
/// nothing, when the journal is not whole or not an order's.
void recoverServiceOrder(common::Station& station);

/// Changes the stored order, as it was read, to the one given, and answers it as stored. One that another terminal
/// holds, or has changed or deleted since it was read, is refused with its message, and left as it is.
Result<tables::Row> changeServiceOrder(const common::Station& station, const tables::Row& asRead,
                                       const ServiceOrder& order);

}  // namespace orvak::quotes
