#pragma once

#include "common/station/station.h"

namespace orvak::stock {

/// `cmedio`: each of the company's products gets in `prsug` the average unit cost of its purchase-note entries (of
/// any company) dated up to `upTo` (empty: every one), the line's IPI counted once over its quantity. A product
/// without such an entry keeps its cost. Entries without a note number, such as direct entries, do not count.
void updateAverageCosts(const common::Station& station, Date upTo);

}  // namespace orvak::stock
