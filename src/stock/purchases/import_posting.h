#pragma once

#include <optional>
#include <string>

#include "platform/base/result.h"
#include "stock/purchases/supplier_import.h"

namespace orvak::common {
class Station;
}

// The posting of an imported note: its header, book and payables, a line of `entra` per item with the note's
// discount, costs and substitution spread over the lines, and the stock, prices and product data of each item. It is
// worked out whole before the purchase-note writer writes it, so it is posted whole or not at all.
namespace orvak::stock {

/// Why the note may not be imported, if it may not: it is stored already, by its key or by its supplier and number.
std::optional<std::string> whyAlreadyEntered(const common::Station& station, const ImportedNote& note);

/// The purchase note that the import writes. Every item must be tied to a product of the company.
Result<PurchaseNote> postingOf(const common::Station& station, const ImportedNote& note);

/// Checks the items and writes the note; the refusal says why nothing was written.
Result<void> postImportedNote(common::Station& station, const ImportedNote& note);

}  // namespace orvak::stock
