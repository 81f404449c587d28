#pragma once

#include <string>
#include <vector>

#include "fiscalfiles/sintegra/coupon_registers.h"
#include "fiscalfiles/sintegra/note_rows.h"

// ENTSAI.TXT: every register 50 line of the entries and exits, the freight documents, the printer's totalisers
// against its gross sales, and the consumer-note runs, each section with its totals, in pages of 56 lines.
namespace orvak::fiscalfiles {

/// The titles of the report's earlier forms: the entries' column header ends in a blank, and the consumer notes are
/// titled "MODELO 2" (with two blanks after it in the form without write-time corrections, one in the NFC-e form).
enum class ReportTitles { current, earlier, nfceForm };

/// A printer day's totaliser as the file's register 60A declares it.
struct DeclaredTotaliser {
    Date day;
    std::string serial;
    std::string rate;
    Decimal value;
};

/// The 60A lines among the file's.
std::vector<DeclaredTotaliser> declaredTotalisers(const std::vector<std::string>& fileLines);

/// `declared`: the coupon section sums these by day and printer against the printer's gross sales and discount
/// (`printerDays`, of every printer); without them it shows the configured printer's day totals.
std::string entriesAndExitsReport(const PeriodNotes& notes, const std::vector<tables::Row>& printerDays,
                                  const std::vector<ConsumerRun>& consumerRuns,
                                  ReportTitles titles = ReportTitles::current,
                                  const std::vector<DeclaredTotaliser>* declared = nullptr);

}  // namespace orvak::fiscalfiles
