#pragma once

#include <string>

#include "common/station/station.h"

// The code that a registration screen proposes for a new row: the first free one after the last numeric code.
// Nothing is reserved. Each fails, with a message for the user, when every code of its shape is taken.
namespace orvak::common {

/// `clicod`: the terminal's number and five digits.
Result<std::string> nextCustomerCode(const Station& station);

/// `clifor`, `clifor1`, `clifun`: the terminal's number and three digits.
Result<std::string> nextSupplierCode(const Station& station);
Result<std::string> nextEmployeeCode(const Station& station);

/// `estcod`, `estcod2`: `tmcod` digits. `table` is `estoque` or `matprim`.
Result<std::string> nextProductCode(const Station& station, const tables::TableDef& table);

/// `estcodxm`: a product code without leading zeros, unless it is the very first.
Result<std::string> nextShortProductCode(const Station& station);

}  // namespace orvak::common
