#pragma once

#include "common/station/station.h"

namespace orvak::stock {

/// `entraest`: "Entrada de Produto", goods into stock one product at a time, without a note.
void showEntryByProduct(common::Station& station);

/// `altent`: lets the user change the locked product's description and prices before its entry. Answers whether he
/// stored them.
bool changePriceAndDescription(common::Station& station, tables::LockedRow& product, Decimal quantity);

}  // namespace orvak::stock
