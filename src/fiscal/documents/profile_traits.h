#pragma once

#include "common/station/profile.h"

namespace orvak::documents {

/// Customers spend a promotional credit, which a document states as a discount.
inline constexpr common::ProfileTrait givesPromotionalCredit{19};
inline constexpr common::ProfileTrait keepsAverageCost{130};
/// Notes never tell the customer of an ICMS credit.
inline constexpr common::ProfileTrait statesNoCredit{214};
/// The base reduction of CST 20 is the operator's and not the fixed one.
inline constexpr common::ProfileTrait typesBaseReduction{223};
/// An NFC-e item without a CSOSN gives no credit, whatever its CFOP.
inline constexpr common::ProfileTrait sellsWithoutCredit{252};
/// Exempt and suspended items state PIS and COFINS as "other operations".
inline constexpr common::ProfileTrait manufacturesToOrder{300};

// Complementary notes.

inline constexpr common::ProfileTrait totalHoldsSubstitution{202, 203};
inline constexpr common::ProfileTrait noEmailMarker{19,  106, 114, 127, 130, 205, 213, 214, 216,
                                                    217, 223, 300, 514, 516, 600, 700, 800};
inline constexpr common::ProfileTrait statesIcmsTotals{202, 203, 214};
inline constexpr common::ProfileTrait shipsFlammables{202, 203};

}  // namespace orvak::documents
