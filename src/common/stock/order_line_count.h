#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/decimal.h"
#include "platform/tables/field.h"
#include "platform/tables/row.h"
#include "platform/tables/table.h"

// What a production order's line (`ordentr`) counts of its entries: the pieces of each size entered into stock, and
// what the line still lacks (`quanttotal`). Each entry of a size is a stock-entry row of the order, so the rows give
// the counts, whatever station wrote them.
namespace orvak::common {

/// The stock-entry rows of a production order carry this before the order's number in `n_fiscal`.
constexpr std::string_view productionEntryMark = "P";

/// `n_fiscal` of the order's entry rows.
std::string productionEntryNote(const std::string& order);

/// What the line still lacks, as a negative number: the pieces entered less those ordered.
Decimal stillToEnter(const tables::Row& line);

/// The counts that a line keeps of its entries: the pieces entered of each size, and `quanttotal`.
std::span<const tables::NumberField* const> orderLineCounts();
/// Whether the field is one of them.
bool isOrderLineCount(std::string_view field);

/// Gives the line the pieces of each size that the order's rows in `entries` enter under the size's product
/// (`garmentCode`), and `quanttotal` what it then lacks; a line that no row enters has 0 there, as it came.
void countEnteredPieces(tables::Row& line, const tables::Table& entries, bool withoutColour);

}  // namespace orvak::common
