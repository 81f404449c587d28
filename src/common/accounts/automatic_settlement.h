#pragma once

#include "common/station/station.h"

namespace orvak::common {

/// `baixaauto`: settles, on their due dates, the cheques and the titles of self-settling payment types that are
/// `config.mdias` days overdue, and fills in missing paid amounts and sellers. A store ("L") does none of this.
/// A title that another terminal holds waits for the next run.
void settleOverdueReceivables(const Station& station);

}  // namespace orvak::common
