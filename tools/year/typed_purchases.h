#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"
#include "year/shop_day.h"

// The purchases that come on paper: the note typed by hand at the manual entry screen, header, instalments and item.
namespace orvak::year {

/// Types the local supplier's note `number` of `day` on the morning before the day's work: one product, paid in two
/// instalments. Throws, with what is on the screen, when a step ends elsewhere.
void typePurchase(Shop& shop, int number, Date day);

/// Each typed note numbered from `first` to `last` has its header, its line and payables that add up to its total.
std::vector<std::string> typedPurchaseFaults(const std::string& root, int first, int last);

}  // namespace orvak::year
