#pragma once

#include "platform/base/result.h"
#include "platform/tables/row.h"

namespace orvak::common {
class Station;
}

namespace orvak::documents {

/// `freteNFE`: spreads the freight of a sale's header over its items, by their totals; the first item takes what the
/// rounding leaves, which is all of it in a sale without value. With no freight the items keep their shares.
/// Nothing is written when an item is held elsewhere.
Result<void> splitFreight(common::Station& station, const tables::Row& header);

}  // namespace orvak::documents
