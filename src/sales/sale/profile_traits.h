#pragma once

#include "common/station/profile.h"

namespace orvak::sale {

/// Customers pay with their promotional credit, `cliente.vcredito`.
inline constexpr common::ProfileTrait spendsCustomerCredit{19};
/// The ICMS withheld under tax substitution is charged with the goods.
inline constexpr common::ProfileTrait chargesSubstitution{202, 203, 213, 218};
/// The same, on NF-e and orders only.
inline constexpr common::ProfileTrait invoicesSubstitution{134, 214};
/// The same, on an NF-e that returns such goods to another state.
inline constexpr common::ProfileTrait chargesSubstitutionOnReturns{79};
/// The header's total of an NFC-e includes that ICMS.
inline constexpr common::ProfileTrait totalsSubstitution{202, 203, 218};
/// The first instalment carries all of that ICMS.
inline constexpr common::ProfileTrait collectsSubstitutionFirst{202, 203};
/// IPI is charged only where CONFIG.INI includes it in the receivables.
inline constexpr common::ProfileTrait chargesIpiOnRequest{19, 218};
/// Where IPI is included in the receivables, the subtotal is all there is to pay.
inline constexpr common::ProfileTrait chargesSubtotalOnly{214};
/// Every tax and charge is paid, and the header's total says so.
inline constexpr common::ProfileTrait chargesEverything{600};
/// The log of cancelled sales does not name the supervisor.
inline constexpr common::ProfileTrait logsWithoutSupervisor{81, 119};

}  // namespace orvak::sale
