#pragma once

#include "common/station/station.h"

namespace orvak::menus {

/// `MENUPRODUTOLOTE`: writes every batch, by product, to the text report and shows it.
void showStockByLot(common::Station& station);

}  // namespace orvak::menus
