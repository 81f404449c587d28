#pragma once

#include "common/station/station.h"

namespace orvak::stock {

/// `entrada`: "Entrada  de Mercadoria", a list of products and quantities that Esc puts into stock at once.
void showEntryList(common::Station& station);

}  // namespace orvak::stock
