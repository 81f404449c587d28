#pragma once

#include <string>

#include "platform/tables/row.h"

// The first two lines of a SINTEGRA file (Convênio ICMS 57/95), of 126 characters and without a line end.
// Both take a row of `filial`.
namespace orvak::common {

struct SintegraPeriod {
    Date first;
    Date last;
    char agreement = '3';
    char nature = '3';  ///< of the operations
    char purpose = '1';
};

/// `Reg10`: the taxpayer and the period.
std::string sintegraRegister10(const tables::Row& branch, const SintegraPeriod& period);

/// `Reg11`: the taxpayer's address and contact.
std::string sintegraRegister11(const tables::Row& branch);

}  // namespace orvak::common
