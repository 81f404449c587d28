#pragma once

#include <cstdint>
#include <string>

#include "fiscal/documents/access_key.h"

namespace orvak::senders {

/// The company, as requests to the authority name it.
struct Emitter {
    std::string cnpj;
    std::string stateCode;    ///< IBGE, two digits.
    std::string environment;  ///< `tpamb`: "1" production, "2" homologation.
};

/// Note numbers to be voided.
struct NumberRange {
    documents::Model model = documents::Model::nfe;
    int series = 1;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::string year;  ///< Its last two digits.

    std::string modelText() const { return std::to_string(static_cast<int>(model)); }
};

}  // namespace orvak::senders
