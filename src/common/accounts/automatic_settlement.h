#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::common {

/// `baixaauto`: settles, on their due dates, the cheques and the titles of self-settling payment types that are
/// `config.mdias` days overdue, and fills in missing paid amounts and sellers. A store ("L") does none of this.
/// A title that another terminal holds waits for the next run. Answers the titles due to be settled in full that stay
/// open because their paid column cannot keep their value, each named.
std::vector<std::string> settleOverdueReceivables(const Station& station);
/// Tells the user of the titles that the settlement left open, when there are any.
void tellLeftOpen(const Station& station, const std::vector<std::string>& leftOpen);

}  // namespace orvak::common
