#pragma once

#include "common/station/profile.h"

namespace orvak::lookups {

/// Prices go by the term of payment, and there are no price tables.
inline constexpr common::ProfileTrait pricesByTerm{114};

}  // namespace orvak::lookups
