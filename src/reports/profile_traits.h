#pragma once

#include "common/station/profile.h"

namespace orvak::reports {

/// The price table has a layout of its own (`RTLESTR`), whatever the order and the increase.
inline constexpr common::ProfileTrait hasOwnPriceTable{114};
/// The price table always shows the retail price, with the purchase price and the packing unit (`RTFBRUM1`).
inline constexpr common::ProfileTrait pricesWithPurchase{138};

/// The entry register prints every note as one under tax substitution, and the exit register has no single-tax line.
inline constexpr common::ProfileTrait printsSubstitutionBook{4};
/// The exit register has a column of the substitution ICMS.
inline constexpr common::ProfileTrait printsSubstitutionExits{202, 203};

}  // namespace orvak::reports
