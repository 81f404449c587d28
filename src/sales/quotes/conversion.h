#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// "Gera Venda": a closed quote of the other store's catalogue becomes a sale under its own number, each line supplied
// by a product of this store's stock. The quote stays as it is, but for the own products that its lines now name.
namespace orvak::quotes {

/// One line of the quote and the own product that will supply it.
struct SuppliedLine {
    tables::Row line;
    tables::Row own;
    /// The own product has less than the line, after the lines before it: the user may choose another.
    bool isShort = false;
};

/// Refuses a quote whose number a sale has already: "Nota ja existe".
Result<void> checkNumberFree(const common::Station& station, std::string_view quote);

/// For each line of the quote, in key order, the product of its reference with the most stock left, the later row
/// where two have as much; where every row is below zero, the first. A reference without a row leaves `own` blank.
std::vector<SuppliedLine> planSupply(const common::Station& station, std::string_view quote);

/// Writes the sale: its header from the quote's, one line for each planned line, and takes the goods out of stock and
/// out of their lots. Refused, with nothing written, when the number is a sale already ("Nota ja existe"), when a line
/// has no own product, or when another terminal holds a row that it must write. The writes are noted first in a
/// posting journal, the sale's header last, so that a crash half-way is taken back (`recoverQuoteConversion`).
Result<void> convertQuote(common::Station& station, std::string_view quote, const std::vector<SuppliedLine>& plan);
/// The same, from the quote's header as the caller holds it.
Result<void> convertQuote(common::Station& station, const tables::LockedRow& header,
                          const std::vector<SuppliedLine>& plan);

/// Finishes or takes back a conversion that a crash cut short: one whose sale header is stored stands whole.
void recoverQuoteConversion(common::Station& station);

}  // namespace orvak::quotes
