#pragma once

#include "common/station/station.h"
#include "finance/cash/closing_figures.h"

namespace orvak::finance {

/// `menufechacaixa`, and the window `fechacai`: the day's cash closing, which runs only on the server. After a
/// confirmed closing the program ends.
void closeCashDay(common::Station& station);

/// `caixavrd`: closes the day whose closing number the launcher chose.
void runCashClosing(common::Station& station, const ClosingDay& day);

/// The closing number that the next closing of the day takes: the stored one, stepped up to "5" where a day may
/// be closed more than once.
std::string nextClosingNumber(std::string_view stored, bool severalClosings);

/// The closing files, as the reprint reads them: `\LER\FEC` + TT + DD + n and `fech` + DD + MM + n.
os::Path readingCopyName(const ClosingDay& day);
std::string printedCopyName(const ClosingDay& day);

}  // namespace orvak::finance
