#pragma once

#include <string>

namespace orvak::documents {

/// What the operator copies from the slip of a card machine that is not integrated with the counter.
struct CardData {
    std::string acquirerCnpj;   ///< `cnpjcar` of `admcar`.
    std::string brand;          ///< `tband` of `bande`.
    std::string authorisation;  ///< The code printed on the slip.
};

}  // namespace orvak::documents
