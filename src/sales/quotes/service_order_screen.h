#pragma once

#include "common/station/station.h"

namespace orvak::quotes {

/// `ordserv`, under `MENUORDEMS`: the orders of one customer, new ones and changes.
void showServiceOrders(common::Station& station);

/// `ordtec`, under `MENUORDENS1`: the orders of one technician, with the count of open ones. It takes no new order.
void showTechnicianOrders(common::Station& station);

}  // namespace orvak::quotes
