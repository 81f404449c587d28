#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"
#include "year/shop_day.h"

// The supplier's notes that an installation takes in at the import screen, from the supplier's XML, every item tied
// to a product beforehand.
namespace orvak::year {

/// Ties the supplier's codes to the products that the counters sell, and lets the sales' operation be bought in.
void meetTheSupplier(const std::string& root);

/// Imports the supplier's note `number` of `day` at the import screen, from its XML in the company folder, before the
/// counters open: four items and two duplicates. Answers what went wrong, a line each.
std::vector<std::string> importPurchase(Shop& shop, long number, Date day);

/// Each imported note numbered from `first` to `last` has its header, its lines and a payable for each duplicate,
/// which add up to its total.
std::vector<std::string> payableFaults(const std::string& root, long first, long last);

}  // namespace orvak::year
