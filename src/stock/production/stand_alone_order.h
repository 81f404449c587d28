#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `ordav`: "Lançar Ordem  por Referencia Grade", a production order of its own, typed by reference, colour and size
/// into `ordpro`, each line stored as its sizes are left. It makes no sale and moves no stock.
void showStandAloneOrder(common::Station& station);

/// Appends the header row of a new stand-alone order, whose number no row had a moment before. Where another station
/// has appended one in between, the first one stays and this one is taken out again.
void appendOrderHeader(tables::Table& orders, const tables::Row& header);

}  // namespace orvak::stock::production
