#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct SoldInvoicedFilters {
    Date first;                         ///< `vdt1`
    Date last;                          ///< `vdt2`
    std::string order;                  ///< `vordem`
    std::string lastOrder;              ///< `Cvordem`: the first order when blank
    std::string onlyInvoiced = "N";     ///< `vper`
    std::string payment;                ///< `vmod`: blank for all
    std::string seller;                 ///< `vfunc`: blank for all
    std::string byName = "N";           ///< `vord_cli`: the customers by name within each representative
    std::string onlyNotInvoiced = "N";  ///< `NAOFAT`
};

/// The customer orders of the production orders (or of the dates) by representative and customer, with what was
/// sent and invoiced, and each representative's share of the pieces. Stores the pieces of the notes of the period and
/// the lines' colours and values, as the report always has.
std::string soldAndInvoicedText(const common::Station& station, const SoldInvoicedFilters& filters);

/// `tvend`: "Relatório" > "PCP" > "Total Vendido/Faturado".
void showSoldAndInvoiced(common::Station& station);

}  // namespace orvak::reports
