#pragma once

#include "sales/sale/sale.h"

namespace orvak::presale {

/// Asks for the seller's commission on an order whose item list is closed, and stores it. An order that has none yet
/// takes the seller's usual one, also after Esc.
void askCommission(sale::Sale& order);

}  // namespace orvak::presale
