#pragma once

#include <string>

#include "lookups/choice.h"

namespace orvak::lookups {

/// `tbpag`: a row of `tbpag`.
Choice pickPaymentType(common::Station& station);
std::unique_ptr<PickList> paymentTypeList(common::Station& station);

/// `tbcusto`: a row of `plano`, the chart of accounts.
Choice pickAccount(common::Station& station);
std::unique_ptr<PickList> accountList(common::Station& station);

/// `tabpr`: the price mode of a sale, `vmod`. It is "1" to "8" for a price table, "O" for the consumer price, "U" for
/// the purchase price, "P" for wholesale or "V" for retail. The user cannot leave without choosing.
std::string choosePriceMode(common::Station& station);

}  // namespace orvak::lookups
