#pragma once

#include "common/station/profile.h"

namespace orvak::counter {

/// With long prices, the totals beside the payment show three decimals.
inline constexpr common::ProfileTrait totalsLongPrices{19};
inline constexpr common::ProfileTrait sellsToPatients{116};
/// The price dialog also asks for the unit.
inline constexpr common::ProfileTrait typesSaleUnit{136};
inline constexpr common::ProfileTrait sellsVehicles{220};

}  // namespace orvak::counter
