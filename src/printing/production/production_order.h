#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/decimal.h"

namespace orvak::printing {

/// A line of a materials order, as its screen hands it over.
struct OrderLine {
    std::string nota;  ///< The order's number, the same on every line.
    std::string codigo;
    Decimal quantidade;
};

/// `pedpro`'s text: for each run of lines of one product, the product with its total, then every raw material that
/// its bill of materials calls for, times that total.
std::string productionOrderText(const common::Station& station, const std::vector<OrderLine>& lines);

/// Refuses, naming it, an order number that cannot name the order's printout.
Result<void> requireOrderFileName(std::string_view number);

/// `pedpro`: the order as "P" + number + ".txt" and ".pdf" in the company folder, and the PDF opened. An order whose
/// number cannot name them is refused, and nothing is written.
Result<void> printProductionOrder(const common::Station& station, const std::vector<OrderLine>& lines);

}  // namespace orvak::printing
