#pragma once

#include <vector>

#include "printing/document.h"

// A group takes the sums of its lines, and all else from the first of them. Sold and returned lines never merge.

namespace orvak::printing {

/// `juntar_item`: one item for each kind of line and product.
std::vector<Item> groupByProduct(const std::vector<Item>& items);

/// One item for each kind of line, reference and unit price, in the order of the references. The reference, which
/// takes the code's place, is its first five characters when all are digits, else its first four.
std::vector<Item> groupByReference(const std::vector<Item>& items);

}  // namespace orvak::printing
