#pragma once

#include "sales/sale/discount.h"

namespace orvak::presale {

/// Offers the finance table, until the operator confirms a plan or gives up. Answers the bill with the financed total
/// and its number of instalments, or as it was. Only a confirmed plan is stored.
sale::Bill offerFinancePlan(sale::Sale& order, sale::Bill bill);

}  // namespace orvak::presale
