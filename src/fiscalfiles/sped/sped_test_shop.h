#pragma once

#include "data/tables/bl0100.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {

/// What the month's SPED file asks of a shop before its notes: the accountant, the firm's town, and a purchase book
/// that holds only what the test adds.
inline void prepareForSped(support::Shop& shop) {
    shop.empty(data::bl0100::table);
    shop.add(data::bl0100::table, "campo2|campo3|campo5\nJOAO CONTADOR|12345678909|ES012345");
    shop.set(data::filial::table, data::filial::cod_mun, "3205309");
    shop.empty(data::entra::table);
}

}  // namespace orvak::fiscalfiles
