#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct ExitRegisterFilters {
    Date first;
    Date last;
    int firstPage = 2;       ///< `pag`
    std::string fiscalCode;  ///< `vcd_fiscal`: blank for all
    std::string month;       ///< `mes`, as typed
};

/// The book of the outgoing notes and coupons: pages of 42 under the company's header, the totals and, but for
/// profile 4, the 5.4 % of the accounting total. Cancelled notes count, as they always have.
std::string exitRegisterText(const common::Station& station, const ExitRegisterFilters& filters);

/// `regsai`: "Relatório" > "Operacoes Fiscal" > "Registro de Saida".
void showExitRegister(common::Station& station);

}  // namespace orvak::reports
