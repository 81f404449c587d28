/*
 * Answers a postal code lookup by opening an errand for the station and passing its job to the
 * ACBr services.
 */
#include "fiscal/senders/postal_code.h"

#include "fiscal/senders/acbr/services.h"
#include "fiscal/senders/exchange/errand.h"

namespace orvak::senders {

std::optional<PostalAddress> lookUpPostalCode(common::Station& station, std::string_view postalCode) {
    Errand errand{station};
    return acbr::lookUpPostalCode(errand.job, postalCode);
}

}  // namespace orvak::senders
