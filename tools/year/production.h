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

/// What the tag printer was sent, in the company folder.
inline constexpr char tagPrinterFile[] = "TAGS.PRN";

/// The batch that sends the tags to the label printer, as the firm's installer leaves it in the company folder.
void installTheTagPrinter(const std::string& root);

/// Production order `order` of `day`, on the morning before the day's work: typed for a registered customer, executed
/// into its sale, its pieces entered and a tag printed for each. Throws, with what is on the screen, when a step ends
/// elsewhere.
void produce(Shop& shop, int order, Date day);

/// The sales that production orders were executed into: they stay open, owing nothing and taking no money, until
/// they are invoiced.
std::set<std::string> orderSales(const common::Station& station);

/// Each order's sale takes out the pieces ordered, its entries bring back as many, and each piece had its tag. Answers
/// a line for each order that does not add up.
std::vector<std::string> productionFaults(const std::string& root, int orders);

}  // namespace orvak::year
