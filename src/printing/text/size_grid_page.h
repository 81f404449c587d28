#pragma once

#include <string>

#include "printing/text/size_grid.h"

namespace orvak::printing {

/// The order's size grid on 132 condensed columns, with its totals, instalments and the configured messages.
/// An order without lines gives an empty text.
std::string layOutSizeGrid(const Document& order, const SizeGrid& grid, const GridStyle& style);

}  // namespace orvak::printing
