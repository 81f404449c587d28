#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct OrderTotalsFilters {
    std::string order;      ///< `vordem`
    std::string reference;  ///< `v_ref`: a model code when one of its first four characters is filled
    Date first;             ///< `vdt1`
    Date last;              ///< `vdt2`
};

/// The text of the production order's totals: a block a page for each reference (or the one model code), its colours
/// by size, and the cutting-control grid; then the pieces and their value.
std::string orderTotalsText(const common::Station& station, const OrderTotalsFilters& filters);

/// `totalv`: "Relatório" > "PCP" > "Total dos Pedidos".
void showOrderTotals(common::Station& station);

}  // namespace orvak::reports
