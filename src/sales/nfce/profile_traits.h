#pragma once

#include "common/station/profile.h"

namespace orvak::nfce {

/// Under the Simples Nacional their notes never carry an ICMS base or value.
inline constexpr common::ProfileTrait statesNoIcms{991, 999};

}  // namespace orvak::nfce
