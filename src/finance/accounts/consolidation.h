#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::finance {

/// A customer's credit summary, from all of his receivables.
struct CreditSummary {
    int titles = 0;
    int marked = 0;  ///< titles whose `obs_sn` is "D"
    Date lastPurchase;
    int dueCount = 0;
    Decimal dueValue;  ///< open titles due today or later
    int overdueCount = 0;
    Decimal overdueValue;
    int settledCount = 0;  ///< paid, or numbered "Vc.Qt."
    Decimal settledValue;
    int delayDays = 0;  ///< of the settled titles
    /// The mean delay of payment in whole days, when there is one to take.
    std::optional<int> meanDelay() const;
};

/// The summary of these titles on `today`. A title settled as "Vc.Qt." counts as settled only, also when it is
/// overdue.
CreditSummary summarize(const std::vector<tables::Row>& titles, Date today);

/// Reloads the stock summary `est_redu` from the products, rebuilds the customers' summaries `cad_cli` and writes
/// each into its customer row. Both summaries are had exclusively and every customer row locked before anything is
/// written, so a job that meets one of them in use elsewhere says so and changes nothing. `progress` is told the
/// running number and the customer of each. Answers whether it ran.
bool consolidateCustomers(const common::Station& station,
                          const std::function<void(int, int, const tables::Row&)>& progress = {});

/// `consoli`: asks, then consolidates.
void openConsolidation(common::Station& station);

}  // namespace orvak::finance
