#pragma once

#include "common/station/station.h"

namespace orvak::stock {

/// `consulta`: "Consulta Estoque", a product's description, balance and price by its code or bar code. It writes
/// nothing, but holds the product on show as a sale would.
void showPriceQuery(common::Station& station);

}  // namespace orvak::stock
