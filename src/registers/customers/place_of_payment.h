#pragma once

#include "common/station/station.h"

namespace orvak::registers {

/// The place at which a customer pays, kept in his row apart from the home address.
struct PlaceOfPayment {
    std::string street;        ///< `endp_cli`
    std::string neighborhood;  ///< `baip_cli`
    std::string city;          ///< `cidp_cli`
    std::string state;         ///< `ufp_cli`
    std::string postalCode;    ///< `cepp_cli`
};

/// `pracapag`, offered on leaving the reference point where CONFIG.INI [0062] is "S". As delivered it releases
/// itself while it loads, before it shows or takes a key, so the place stays as the customer screen had it.
void showPlaceOfPayment(common::Station& station, const PlaceOfPayment& place);

}  // namespace orvak::registers
