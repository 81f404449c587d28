#pragma once

#include "common/station/profile.h"

namespace orvak::nfe {

/// The note's ICMS base is never worked out again from its total.
inline constexpr common::ProfileTrait keepsIcmsBase{600};
/// Each piece sold is a volume, whatever was typed before.
inline constexpr common::ProfileTrait alwaysCountsPieces{77};
/// The same, until a number is typed; the volumes also bear the firm's brand.
inline constexpr common::ProfileTrait shipsBrandedPieces{114};
/// The kind of the volumes is just "VOLUME" or "VOLUMES".
inline constexpr common::ProfileTrait shipsPlainVolumes{202, 203, 213, 214};

}  // namespace orvak::nfe
