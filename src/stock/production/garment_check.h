#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/base/decimal.h"
#include "stock/production/size_lines.h"

namespace orvak::stock::production {

/// The reference typed on a size screen (`familia`), with its first `slots` size labels, once it is registered, has
/// a size and, where products have colours, a colour; otherwise the refusal that says which it lacks.
Result<tables::Row> typedReference(const common::Station& station, const std::string& code, SizeLabels& labels,
                                   int slots = sizeSlots);

/// Whether a price mode is one of the numbered tables "1" to "9", whose prices are not rounded.
bool isNumberedPriceMode(const std::string& mode);

/// The unit price of a reference for a price mode (`vMod1`), rounded to cents unless `unrounded`; a price of zero
/// or less is refused unless the settings sell at any value, and the price dialog may change it.
Result<Decimal> referenceUnitPrice(common::Station& station, const tables::Row& reference, const std::string& mode,
                                   bool unrounded);

/// Whether the stock entries can hold a garment's code; when they cannot, the user is told and the screen stays shut.
bool entriesHoldGarmentCodes(common::Station& station);

/// What the size screens say of a garment that is not in stock, as most of them word it.
inline constexpr std::string_view unstockedGarmentMessage =
    "referência,tamanho e cor não cadastrado em estoque favor veriricar";

/// The same, as the screens that enter sizes one at a time word it: with the accent for the first size only.
std::string_view unstockedGarmentMessageAt(int slot);

/// The product of one size of a line (`garmentCode`, without the colour where products have none), when it is in
/// stock with both its prices; otherwise the refusal that tells which is wrong: `missing`, or a price at zero.
Result<tables::Row> pricedGarment(const common::Station& station, const SizeLine& line, int slot,
                                  std::string_view missing = unstockedGarmentMessage);

}  // namespace orvak::stock::production
