#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// The lists and tables that a counter's fields consult. Each list answers a code, or nothing after Esc.
namespace orvak::counter {

std::optional<std::string> pickSellerCode(common::Station& station);
std::optional<std::string> pickCustomerCode(common::Station& station);
std::optional<std::string> pickProductCode(common::Station& station);
std::optional<std::string> pickProductCodeByPrice(common::Station& station);
std::optional<std::string> pickPaymentTypeCode(common::Station& station);
/// `tbmpag`
std::optional<std::string> pickModalityCode(common::Station& station);
std::string pickPriceMode(common::Station& station);

/// The row of `tbpag`, or nothing after telling the user that there is none.
std::optional<tables::Row> findPaymentType(common::Station& station, std::string_view code);

}  // namespace orvak::counter
