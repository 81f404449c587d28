#include "printing/text/size_grid.h"

#include <algorithm>

#include "data/tables/grade.h"
#include "platform/base/text.h"

namespace orvak::printing {
namespace {

constexpr std::size_t sizeLength = 2;
constexpr std::size_t colourLength = 2;

/// The usual size ranges, in the order in which they are tried.
std::vector<SizeLabels> usualRanges() {
    return {
        {"2", "4", "6", "8", "10", "12", "14", "16"},
        {"18", "20", "22", "24", "26", "28", "30", "32"},
        {"34", "36", "38", "40", "42", "44", "46", "48"},
        {"50", "52", "54", "56", "58", "60", "62", "64"},
        {"1", "2", "3", "4", "5"},
        {"PP", "P", "M", "G", "GG"},
        {"PP", "P", "M", "G", "U"},
        {"PP", "P", "M", "G", "UN"},
    };
}

std::optional<std::size_t> columnOf(const SizeLabels& labels, const std::string& size) {
    for (std::size_t column = 0; column < labels.size() && !size.empty(); ++column) {
        if (trim(left(labels[column], sizeLength)) == size) return column;
    }
    return std::nullopt;
}

/// The firm's own sizes come first, except for a size of one character, which takes them only as a last resort.
std::optional<SizeLabels> rangeOf(const std::string& size, const SizeLabels& own, const GridStyle& style) {
    if (style.lastColumnIsXg && size == "XG") {
        SizeLabels labels = own;
        labels.back() = size;
        return labels;
    }
    std::vector<SizeLabels> ranges = usualRanges();
    ranges.insert(length(size) == sizeLength ? ranges.begin() : ranges.end(), own);
    const auto found =
        std::ranges::find_if(ranges, [&](const SizeLabels& range) { return columnOf(range, size).has_value(); });
    return found == ranges.end() ? std::nullopt : std::optional{*found};
}

std::string referenceOf(const Item& item, const GridStyle& style) {
    return left(item.line.padded(saida::codigo), style.referenceLength);
}

void count(SizeGrid& grid, const Item& item, const GridStyle& style) {
    const std::string code = item.line.padded(saida::codigo);
    const std::string reference = referenceOf(item, style);
    const std::string size = trim(mid(code, style.referenceLength, sizeLength));
    const std::string colour = mid(code, style.referenceLength + sizeLength, colourLength);
    const std::optional<SizeLabels> range = rangeOf(size, grid.labels, style);

    auto row = std::ranges::find_if(grid.rows, [&](const GridRow& row) {
        return row.reference == reference && row.colour == colour && (!range || columnOf(row.labels, size));
    });
    if (row == grid.rows.end()) {
        if (!range) grid.strayReferences.push_back(reference);
        row = grid.rows.insert(row, {reference, colour, item.line[saida::desc], range.value_or(SizeLabels{})});
    }
    if (const auto column = columnOf(row->labels, size)) row->quantities[*column] += item.quantity();
}

}  // namespace

Decimal GridRow::counted() const {
    Decimal pieces;
    for (const Decimal& quantity : quantities) pieces += quantity;
    return pieces;
}

SizeGrid arrangeBySize(const std::vector<Item>& items, const Row& grade, const GridStyle& style) {
    SizeGrid grid;
    for (std::size_t i = 0; i < sizeColumns; ++i) grid.labels[i] = grade[data::grade::tamN[static_cast<int>(i) + 1]];
    for (const Item& item : items) count(grid, item, style);
    std::ranges::stable_sort(grid.rows, {}, [](const GridRow& row) { return row.reference + row.colour; });

    for (GridRow& row : grid.rows) {
        for (const Item& item : items) {
            if (referenceOf(item, style) != row.reference) continue;
            row.referencePieces += item.quantity();
            row.referenceValue += item.value();
        }
    }
    return grid;
}

}  // namespace orvak::printing
