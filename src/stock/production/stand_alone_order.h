#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `ordav`: "Lançar Ordem  por Referencia Grade", a production order of its own, typed by reference, colour and size
/// into `ordpro`, each line stored as its sizes are left. It makes no sale and moves no stock.
void showStandAloneOrder(common::Station& station);

}  // namespace orvak::stock::production
