#pragma once

#include <array>
#include <string>
#include <vector>

#include "printing/document.h"

// A clothing firm's product code is a reference, a size of two characters and a colour of two. Its orders are shown
// with one row for each reference and colour, and the quantity of each size in a column.

namespace orvak::printing {

inline constexpr std::size_t sizeColumns = 11;
using SizeLabels = std::array<std::string, sizeColumns>;

struct GridStyle {
    std::size_t referenceLength;
    bool lastColumnIsXg;
    int lastColumnStart;
    /// Whether a row's TOT counts all colours of its reference, rather than the row alone.
    bool totalsWholeReference;
};

inline constexpr GridStyle pgrade{5, true, 98, true};
inline constexpr GridStyle pgrade1{4, false, 95, false};

/// Every line of the order counts as it stands, a returned piece like a sold one.
struct GridRow {
    std::string reference;
    std::string colour;
    std::string description;
    SizeLabels labels;
    std::array<Decimal, sizeColumns> quantities;
    /// Over every line of the reference, also those of a size without a column.
    Decimal referencePieces;
    Decimal referenceValue;

    /// The pieces under the row's columns; one of a size without a column is in none.
    Decimal counted() const;
};

struct SizeGrid {
    SizeLabels labels;  ///< the firm's own sizes
    /// By reference and colour. One that was ordered in sizes of two size ranges has a row for each.
    std::vector<GridRow> rows;
    /// The reference of each row that was begun by a size of no range.
    std::vector<std::string> strayReferences;
};

/// `grade` is the row that names the firm's own sizes.
SizeGrid arrangeBySize(const std::vector<Item>& items, const Row& grade, const GridStyle& style);

}  // namespace orvak::printing
