#pragma once

#include <string>

#include "platform/tables/row.h"

namespace orvak::common {

/// How the counters show a customer. A line whose field is empty is empty.
struct CustomerLines {
    std::string name;
    std::string taxNumber;     ///< "CPF: ..." or "CGC: ..."
    std::string registration;  ///< " RG: ..." or " I.E: ..."
    std::string address;
    std::string city;
    std::string neighbourhood;
    std::string state;

    friend bool operator==(const CustomerLines&, const CustomerLines&) = default;
};

/// `buscacli`. All lines are empty for a customer without a name.
CustomerLines customerLines(const tables::Row& customer);

}  // namespace orvak::common
