#pragma once

#include <string>

#include "common/station/station.h"
#include "finance/cash/cash_options.h"

// The cash reports of a date range, written by row and column for the printer or the screen.
namespace orvak::finance {

struct DateRange {
    Date first;  ///< `vdata`
    Date last;   ///< `vdata1`
};

/// `movcaixa`: everything paid and received in the range, day by day in payment-date order, each day with its previous
/// balance, its total and its current balance. It fills `fluxo` with the range's movements on the way.
std::string cashMovementReport(const common::Station& station, const DateRange& range, const CashOptions& options);
/// Asks for the dates and shows the report.
void showCashMovement(common::Station& station);

/// `F_anal`: the analytic cash flow of the range for a range of branches, between the previous balance and the
/// current one, then the sales by payment letter and the booklet receipts.
struct CashFlowRequest {
    DateRange range;
    std::string firstBranch;  ///< `vemp1`
    std::string lastBranch;   ///< `vemp2`
    /// `vfora`: titles received and paid outside the cash are listed too.
    bool outsideTheCash = false;
};
std::string cashFlowReport(const common::Station& station, const CashFlowRequest& request, const CashOptions& options);
void showCashFlow(common::Station& station);

}  // namespace orvak::finance
