#pragma once

#include "common/settings/switches.h"
#include "common/station/station.h"
#include "platform/base/text.h"

namespace orvak::counter {

inline constexpr char moneyPicture[] = "999,999.99";

/// What a sale's total, and the cash handed for it, are typed and shown in: wider than any total that the sale's header
/// keeps, so that every sale that the counter rings up can be paid in cash.
inline std::string totalPicture(std::size_t decimals = 2) {
    return "9,999,999." + repeat("9", decimals);
}

inline std::string quantityPicture(const common::Station& station) {
    return station.switches().decimalq ? "999999.999" : "9999999999";
}

inline std::string pricePicture(const common::Station& station) {
    return station.switches().precocommaisdetrescasasdecimal ? "999,999.9999" : moneyPicture;
}

}  // namespace orvak::counter
