#pragma once

#include "common/station/profile.h"

namespace orvak::exchange {

/// The stores are told apart by terminal number, not by company number, in the names of their remittances.
inline constexpr common::ProfileTrait namesStoresByTerminal{198, 199};
/// An order transferred to the other company folder registers there only the products that it lacks.
inline constexpr common::ProfileTrait transfersOnlyNewProducts{250, 23};

}  // namespace orvak::exchange
