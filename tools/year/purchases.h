#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"

// The supplier's notes that an installation takes in, read from the supplier's XML and posted as the import screen
// posts them once every item is tied to a product.
namespace orvak::year {

/// Ties the supplier's codes to the products that the counters sell, and lets the sales' operation be bought in.
void meetTheSupplier(const std::string& root);

/// Imports the supplier's note `number` of `day` on the installation under `root`, while no program runs: four items
/// and two duplicates. Answers what went wrong, a line each.
std::vector<std::string> importPurchase(const std::string& root, long number, Date day);

/// Each imported note has its header, its lines and a payable for each duplicate, which add up to its total.
std::vector<std::string> payableFaults(const std::string& root, long notes);

}  // namespace orvak::year
