#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::common {

struct AccountPeriod {
    std::string firstCompany;
    std::string lastCompany;
    Date from;
    Date to;
    /// Two characters that tell this period's table from others.
    std::string tag;
};

/// `calplano`: copies the chart of accounts to the table "PL" + both companies + tag of the network folder, and sums
/// into it what was paid in the period: by payment date (`vl_fin`) and, for payables, by reference date (`vl_eco`).
/// An account includes those whose codes begin with its own. On the way, titles and suppliers that lack an account,
/// and payables that lack a reference date, are completed.
///
/// Fails, before the copy is made, when another terminal holds a row that must be completed.
Result<tables::TableFile> totalAccounts(const Station& station, const AccountPeriod& period);

}  // namespace orvak::common
