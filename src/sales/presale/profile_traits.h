#pragma once

#include "common/station/profile.h"

namespace orvak::presale {

/// An order with a discount by amount may be financed by the table `financ`.
inline constexpr common::ProfileTrait financesOrders{124};

}  // namespace orvak::presale
