#pragma once

#include "common/station/profile.h"

namespace orvak::stock {

/// Direct entries may be dated on another day than the day's.
inline constexpr common::ProfileTrait datesEntriesFreely{114};
/// A direct entry lets the user change the product's prices and description first (`altent`).
inline constexpr common::ProfileTrait repricesOnEntry{121};
/// Stock is entered from a list, not one product at a time.
inline constexpr common::ProfileTrait entersStockByList{198, 199};

/// An entry averages the product's cost with the cost of what it brings in.
inline constexpr common::ProfileTrait keepsAverageCost{130};

/// A purchase note's item typed again is offered for removal, not for change.
inline constexpr common::ProfileTrait removesItemsByCode{130};
/// The inventory's cost is the product's `consu`.
inline constexpr common::ProfileTrait inventoriesAtConsu{120};
/// The inventory's cost is the product's `medio`.
inline constexpr common::ProfileTrait inventoriesAtMedio{84};

/// An executed production order may be executed again, for the sizes that its sale lacks.
inline constexpr common::ProfileTrait reExecutesOrders{14};

}  // namespace orvak::stock
