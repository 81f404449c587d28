#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"

namespace orvak::year {

/// The closing report of each day from `first`, `days` of them, held against the day's notes and cash titles, and
/// its opening balance against the closing balance of the day before: the first against `balance`, when it is known,
/// which is left the last day's. Answers a line for each that does not agree, and counts the reports read in
/// `closings`.
std::vector<std::string> closingFaults(const common::Station& station, Date first, int days, long long& closings,
                                       std::optional<Decimal>& balance);

}  // namespace orvak::year
