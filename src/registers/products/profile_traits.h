#pragma once

#include "common/station/profile.h"

namespace orvak::registers {

/// Generated bar codes are a prefix and a running number, whatever the product's code.
inline constexpr common::ProfileTrait countsBarcodes{23};
/// A generated bar code starts with 9, not 2, where the product's code starts with 0.
inline constexpr common::ProfileTrait barcodesStartWithNine{76};
/// The cost sheet adds its sale-side lines to the purchase price, and nothing else.
inline constexpr common::ProfileTrait pricesByMarkup{105};
/// Products have a price with tax.
inline constexpr common::ProfileTrait keepsPriceWithTax{120};
/// Products have the texts of a food label.
inline constexpr common::ProfileTrait labelsFood{138};
/// Sale prices cannot be typed on the product screen.
inline constexpr common::ProfileTrait locksSalePrices{514};

}  // namespace orvak::registers
