#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct EntryRegisterFilters {
    Date first;
    Date last;
    int firstPage = 2;          ///< `pag`
    std::string dateKind;       ///< `vtipoem`: "1" by emission date, anything else by entry date
    std::string freight = "S";  ///< `vfreti`: freight notes count in the totals of the entry-date order
    std::string fiscalCode;     ///< `vcd_fiscal`: blank for all
    std::string month;          ///< `mes`, as typed
};

/// The book of the purchase notes received: pages of 42 notes under the company's header, then the totals.
std::string entryRegisterText(const common::Station& station, const EntryRegisterFilters& filters);

/// `regentr`: "Relatório" > "Operacoes Fiscal" > "Registro  de Entrada".
void showEntryRegister(common::Station& station);

}  // namespace orvak::reports
