#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "year/shop_day.h"

// The month's look at the account cards: what the firm is owed by the customer who buys on terms, and what it owes
// the supplier whose notes it types.
namespace orvak::year {

/// Opens both cards through the financial menu on the morning of `morning`, before the day's work, and holds the
/// open total that each shows, and its rows, against the titles. Answers a line for each that differs.
std::vector<std::string> accountCardFaults(Shop& shop, Date morning);

/// What a card shows: its open total and the titles in its grid.
struct Card {
    std::optional<Decimal> openTotal;
    std::size_t titles = 0;
};

/// Holds the customer's card and the supplier's against their titles in `station`: the open total is what the unpaid
/// titles make, and the grid lists every title, or one blank line where there is none.
std::vector<std::string> cardFaults(const common::Station& station, const Card& receivables, const Card& payables);

}  // namespace orvak::year
