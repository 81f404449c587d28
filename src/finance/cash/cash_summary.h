#pragma once

#include <string>

#include "common/station/station.h"
#include "finance/cash/cash_options.h"
#include "finance/cash/cash_reports.h"

namespace orvak::finance {

/// What the cash summary covers: the day, which the store closing with data check prints, or a period.
struct SummaryRequest {
    DateRange range;
    bool isDay = true;
    /// `vnotasem`: the last sale whose items had no header, or eight blanks.
    std::string noteWithoutHeader = std::string(8, ' ');
};

/// The cash summary as printer text: sales by payment letter, booklet receipts, the cash account's receipts and
/// payments, pending sales, note numbers, stock entries and transfers, the stock movement, sellers and open messages.
/// It stores the booklets' amounts paid, the pending notes of no value as sales, and the day's note totals.
Result<std::string> cashSummary(const common::Station& station, const SummaryRequest& request,
                                const CashOptions& options);

/// `Fe_resumo`: asks for the period, prints its summary and lists the day's booklet receipts.
void printCashSummary(common::Station& station);

}  // namespace orvak::finance
