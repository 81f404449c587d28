#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"

namespace orvak::common {
class Station;
}

// The registers of the sales outside the NF-e: the fiscal printer's days (60M and 60A, from its daily totals) and the
// consumer notes of model 2 and NFC-e summed by runs of one day (61).
namespace orvak::fiscalfiles {

/// 60M and 60A lines, in the order of the printer's order number and the day. Only the configured printer's days
/// count, under the configured order number; the stored daily totals are left as they are.
std::vector<std::string> printerDayLines(const common::Station& station, Date first, Date last);

/// 61 lines: the model 2 notes, then the NFC-e, each in runs of consecutive numbers of one day. The numbers of the two
/// models never mix.
std::vector<std::string> consumerNoteLines(const common::Station& station, Date first, Date last);

}  // namespace orvak::fiscalfiles
