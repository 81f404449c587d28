#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"
#include "year/shop_day.h"

// The head office makes clothes: a production order each week, typed and executed at the production menu, and its
// pieces entered into stock once they are sewn.
namespace orvak::year {

/// Production order `order` of `day`, on the morning before the day's work: typed for a registered customer, executed
/// into its sale, and its pieces entered. Throws, with what is on the screen, when a step ends elsewhere.
void produce(Shop& shop, int order, Date day);

/// The sales that production orders were executed into: they stay open, owing nothing and taking no money, until
/// they are invoiced.
std::set<std::string> orderSales(const common::Station& station);

/// Each order's sale takes out the pieces ordered and its entries bring back as many. Answers a line for each order
/// that does not add up.
std::vector<std::string> productionFaults(const std::string& root, int orders);

}  // namespace orvak::year
