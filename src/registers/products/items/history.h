#pragma once

#include <string>
#include <vector>

#include "registers/products/items/stock_item.h"

namespace orvak::registers {

/// One issue, return or entry of an item.
struct Movement {
    Date date;
    /// The sale's document; empty for an entry.
    std::string document = {};
    /// The purchase note of an entry.
    std::string purchaseNote = {};
    /// The customer or the supplier.
    std::string party;
    std::string emp;
    Decimal entered = 0;
    /// Negative for a return.
    Decimal issued = 0;
    Decimal cost = 0;
    /// The running balances after it: of all companies, and of this one.
    Decimal balance = 0;
    Decimal companyBalance = 0;
};

/// The item's movements in all companies, by date; those of one day by document, entries first.
std::vector<Movement> movementsOf(const common::Station& station, const ItemKind& kind, const std::string& code);

/// `saldo`, `saldom`: rewrites the item's balance from its movements, and previews them.
/// `item` is null for one that is not stored yet.
void showHistory(common::Station& station, const ItemKind& kind, tables::LockedRow* item);

}  // namespace orvak::registers
