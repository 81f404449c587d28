#pragma once

#include <string>

namespace orvak::support {

/// A party's city, state and own code, and the IBGE code of the town in which a document should place him.
struct TownCase {
    std::string city;
    std::string state;
    std::string ownCode;
    std::string expected;
};

}  // namespace orvak::support
