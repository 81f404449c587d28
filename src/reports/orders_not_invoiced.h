#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct NotInvoicedFilters {
    std::string seller;  ///< `vfunc`: blank for all
    std::string sellerName;
    Date first;
    Date last;
    std::string totals = "S";  ///< `VTOTALS`: "N" lists each line's sizes; anything else a line an order
    std::string order;         ///< `vordem`: a production order, blank for all
};

/// The customer orders of the period whose value is not yet in the receivables. The totals layout stores each listed
/// line's pieces and value in `envio`, and ends with a page of totals for each seller over every order of the period,
/// the invoiced ones with the values that their lines hold.
std::string ordersNotInvoicedText(const common::Station& station, const NotInvoicedFilters& filters);

/// `pednfat`: "Relatório" > "PCP" > "Pedidos não Faturados".
void showOrdersNotInvoiced(common::Station& station);

}  // namespace orvak::reports
