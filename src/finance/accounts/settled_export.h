#pragma once

#include <string>

#include "common/station/station.h"
#include "finance/accounts/monthly_run.h"

namespace orvak::finance {

/// The titles settled from `from` to `to` of the station's company, with a type beginning with `type` (blank for
/// all), as lines for the accounting: payment date, then the party's name, then the number. Receivables go to
/// REC, payables to PAG, followed by the month and year of `to` and ".TXT", in the company folder; a file of that
/// name is replaced. Answers the file.
os::Path exportSettledTitles(const common::Station& station, Ledger ledger, Date from, Date to,
                             const std::string& type);

/// One line of the file, without its CR LF.
std::string settledTitleLine(Date paidOn, Decimal paid, const std::string& number);

/// `gerarec`: the receivables received in a period.
void openReceivedExport(common::Station& station);
/// `gerapag`: the payables paid in a period.
void openPaidExport(common::Station& station);

}  // namespace orvak::finance
