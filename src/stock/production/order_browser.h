#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::stock::production {

/// `visualp`, "Visualisar Pedido": the order headers of one production order, in the order they were stored, from
/// the last; "Localizar Pedido" finds one by its number. It gives nothing back: the user then types the number.
void browseOrders(common::Station& station, const std::string& productionOrder);

}  // namespace orvak::stock::production
