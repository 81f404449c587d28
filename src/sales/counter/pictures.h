#pragma once

#include "common/settings/switches.h"
#include "common/station/station.h"

namespace orvak::counter {

inline constexpr char moneyPicture[] = "999,999.99";

inline std::string quantityPicture(const common::Station& station) {
    return station.switches().decimalq ? "999999.999" : "9999999999";
}

inline std::string pricePicture(const common::Station& station) {
    return station.switches().precocommaisdetrescasasdecimal ? "999,999.9999" : moneyPicture;
}

}  // namespace orvak::counter
