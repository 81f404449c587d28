#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"
#include "year/shop_day.h"

// The month's look at the account cards: what the firm is owed by the customer who buys on terms, and what it owes
// the supplier whose notes it types.
namespace orvak::year {

/// Opens both cards through the financial menu on the morning of `morning`, before the day's work, and holds the
/// open total that each shows, and its rows, against the titles. Answers a line for each that differs.
std::vector<std::string> accountCardFaults(Shop& shop, Date morning);

}  // namespace orvak::year
