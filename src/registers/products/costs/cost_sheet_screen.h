#pragma once

#include <optional>
#include <string>

#include "registers/products/costs/cost_sheet.h"

namespace orvak::registers {

enum class SheetKind {
    product,        ///< `tcvenda`: any key calculates
    productMarkup,  ///< `tcvenda`: Esc calculates, any other key closes
    reference,      ///< `tcref`: the lines can be edited, and Esc calculates
};

/// Shows the code's cost sheet. A calculation stores its lines as the code's own, and its result is answered if the
/// user accepts it. Storing the price is the caller's part.
std::optional<Pricing> runCostSheet(common::Station& station, SheetKind kind, const std::string& code,
                                    Decimal purchase);

}  // namespace orvak::registers
