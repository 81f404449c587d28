#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"

namespace orvak::soak {

/// The supplier's note that the soak imports: twenty items over the demonstration's six products, 1001 to 1006, enough
/// for 200 different writes of its posting.
inline constexpr int supplierNoteProducts = 6;
inline constexpr std::string_view supplierNoteNumber = "000321";

/// Lets the sale operation 5102 enter as 1102, so that a supplier's sale note is taken in as a purchase for resale.
void enterSalesAsPurchases(common::Station& station);

/// The product of the note's item, counted from 1.
std::string supplierNoteProductOf(int item);

/// Writes the note's file, each item tied to its product by an earlier note of a regular supplier, and lets the sale
/// operation enter as a purchase.
void prepareSupplierNote(common::Station& station);

/// The import as its screen runs it once every item is tied: the reading, the supplier and the posting.
void importSupplierNote(common::Station& station);

}  // namespace orvak::soak
