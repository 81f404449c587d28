#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::stock::production {

/// How the entry screen last looked its headers up: by production order, or by order number since.
enum class BrowserOrder { stored, byNumber };

/// `visualp`, "Visualisar Pedido": the order headers of one production order, in the order they were stored or in
/// that of their numbers, from the last; "Localizar Pedido" finds one by its number. It gives nothing back: the user
/// then types the number.
void browseOrders(common::Station& station, const std::string& productionOrder,
                  BrowserOrder order = BrowserOrder::stored);

}  // namespace orvak::stock::production
