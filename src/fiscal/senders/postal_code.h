#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fiscal/senders/outcome.h"

namespace orvak::senders {

/// Already passed through the character table. What the monitor did not give is empty.
struct PostalAddress {
    std::string street;
    std::string district;
    std::string city;
    std::string state;
};

/// `BUSCACEP`: asks the ACBr Monitor for the address of a postal code, given as typed. Nothing where the monitor is
/// not installed, or after a failure or Esc, of which the operator has been told.
std::optional<PostalAddress> lookUpPostalCode(common::Station& station, std::string_view postalCode);

}  // namespace orvak::senders
