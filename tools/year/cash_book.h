#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"

namespace orvak::year {

/// The closing report of each day from `first`, `days` of them, held against the cash book: its sales against the
/// day's notes, its drawer's cash against what the day's titles took in and paid out in cash with the change of the
/// day before and less that left for the next, and its opening balance against the change that the closing of the
/// day before left: the first against `balance`, when it is known, which is left the last day's. Once the last day is
/// closed the book keeps the change of that day alone, as its closing reports it. Answers a line for each that does
/// not agree, and counts the reports read in `closings`.
std::vector<std::string> closingFaults(const common::Station& station, Date first, int days, long long& closings,
                                       std::optional<Decimal>& balance);

}  // namespace orvak::year
