#pragma once

#include <string_view>

#include "common/station/station.h"

// A sale is priced in one mode, `vmod`: a letter that names one of the product's prices, or a digit from 1 to 8 that
// names a factor of the settings. Any other mode is refused. A price of zero or less is not.
namespace orvak::sale {

/// `vMod`, `vMod2`: the price of a row of `estoque` or of `outroest`, not rounded.
Result<Decimal> priceOf(const common::Station& station, const tables::Row& product, std::string_view mode);

/// `vMod1`: the price of a clothing reference, a row of `familia`.
Result<Decimal> referencePriceOf(const common::Station& station, const tables::Row& reference, std::string_view mode);

}  // namespace orvak::sale
