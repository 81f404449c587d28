#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/base/decimal.h"
#include "platform/tables/row.h"

// A line of a size grid: one reference and colour with the pieces wanted in each of up to sixteen size slots. The
// tables that keep such lines (`envio`, `ordpro`, `ordentr`) share the field names `ref`, `cor`, `tipo`, `prazo`,
// `qtd1` to `qtd16` and `tam1` to `tam16`.
namespace orvak::stock::production {

inline constexpr int sizeSlots = 16;

using SizeLabels = std::array<std::string, sizeSlots>;
using SizeQuantities = std::array<Decimal, sizeSlots>;

struct SizeLine {
    std::string reference;
    std::string colour;
    std::string description;
    Decimal price;
    SizeLabels labels;
    SizeQuantities quantities;

    Decimal pieces() const;
};

struct SizeTotals {
    SizeQuantities perSlot;
    Decimal pieces;
    Decimal value;  ///< each line's pieces at its own price
};

/// The size labels of a reference, a row of `familia`.
SizeLabels labelsOf(const tables::Row& reference);

/// Whether a slot (0 to 15) is one of the line's sizes: its label is not blank.
bool hasSize(const SizeLabels& labels, int slot);

/// The first of the line's sizes after `slot`, looking at every label, or none when `slot` is its last.
std::optional<int> nextSize(const SizeLabels& labels, int slot);
/// The first of the line's sizes, none when it has none.
std::optional<int> firstSize(const SizeLabels& labels);

/// The line kept in a row of any of the order-line layouts, and back.
SizeLine lineOf(const tables::Row& row);
void writeQuantities(tables::Row& row, const SizeLine& line);
void writeLine(tables::Row& row, const SizeLine& line);

/// The totals of the lines kept in rows; blank rows count nothing.
SizeTotals totalsOf(std::span<const tables::Row> rows);

}  // namespace orvak::stock::production
