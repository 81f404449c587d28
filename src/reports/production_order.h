#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct ProductionOrderFilters {
    Date first;             ///< `vdt1`
    Date last;              ///< `vdt2`
    std::string order;      ///< `vordem`
    std::string lastOrder;  ///< `vordem2`: the first order when blank
    std::string orders;     ///< `vped1`: the customer orders, typed together, without a production order
};

/// The cutting sheet of the orders: a line for each reference and colour, eleven sizes and the total. Stores "SO" as
/// the colour of the selected lines that have none, as it always has.
std::string productionOrderText(const common::Station& station, const ProductionOrderFilters& filters);

/// `ordpro`: "Relatório" > "PCP" > "Ordem de Produção".
void showProductionOrder(common::Station& station);

}  // namespace orvak::reports
