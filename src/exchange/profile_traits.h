#pragma once

#include "common/station/profile.h"

namespace orvak::exchange {

/// The stores are told apart by terminal number, not by company number, in the names of their remittances.
inline constexpr common::ProfileTrait namesStoresByTerminal{198, 199};

}  // namespace orvak::exchange
