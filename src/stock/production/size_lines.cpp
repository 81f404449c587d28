/*
 * Converts between stored order rows and size lines, and adds lines up into totals. Slots count
 * from 0 while the numbered table fields count from 1, so each access by slot adds
 * firstFieldNumber. Rows are read and written through the fields of envio, which fit the other
 * order tables by their shared names.
 */
#include "stock/production/size_lines.h"

#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "platform/base/text.h"

namespace orvak::stock::production {
namespace {

namespace envio = data::envio;
namespace familia = data::familia;

constexpr int firstFieldNumber = 1;

}  // namespace

// Adds all sixteen slots, whether or not they have a label.
Decimal SizeLine::pieces() const {
    Decimal sum;
    for (const Decimal& quantity : quantities) sum += quantity;
    return sum;
}

SizeLabels labelsOf(const tables::Row& reference) {
    SizeLabels labels;
    for (int slot = 0; slot < sizeSlots; ++slot) labels[slot] = reference[familia::tamN[slot + firstFieldNumber]];
    return labels;
}

// The range is tested before the label is read, so a slot outside the array gives false.
bool hasSize(const SizeLabels& labels, int slot) {
    return slot >= 0 && slot < sizeSlots && !isBlank(labels[slot]);
}

// Gaps are stepped over: with labels in slots 0, 1 and 12, the size after slot 1 is 12.
std::optional<int> nextSize(const SizeLabels& labels, int slot) {
    for (int next = slot + 1; next < sizeSlots; ++next)
        if (hasSize(labels, next)) return next;
    return std::nullopt;
}

std::optional<int> firstSize(const SizeLabels& labels) {
    return nextSize(labels, -1);
}

SizeLine lineOf(const tables::Row& row) {
    SizeLine line{.reference = row[envio::ref],
                  .colour = row[envio::cor],
                  .description = row[envio::tipo],
                  .price = row[envio::prazo]};
    for (int slot = 0; slot < sizeSlots; ++slot) {
        line.labels[slot] = row[envio::tamN[slot + firstFieldNumber]];
        line.quantities[slot] = row[envio::qtdN[slot + firstFieldNumber]];
    }
    return line;
}

void writeQuantities(tables::Row& row, const SizeLine& line) {
    for (int slot = 0; slot < sizeSlots; ++slot) {
        row.set(envio::qtdN[slot + firstFieldNumber], line.quantities[slot]);
        row.set(envio::tamN[slot + firstFieldNumber], line.labels[slot]);
    }
}

void writeLine(tables::Row& row, const SizeLine& line) {
    row.set(envio::ref, line.reference).set(envio::cor, line.colour);
    row.set(envio::tipo, line.description).set(envio::prazo, line.price);
    writeQuantities(row, line);
}

SizeTotals totalsOf(std::span<const tables::Row> rows) {
    SizeTotals totals;
    for (const tables::Row& row : rows) {
        const SizeLine line = lineOf(row);
        for (int slot = 0; slot < sizeSlots; ++slot) totals.perSlot[slot] += line.quantities[slot];
        totals.pieces += line.pieces();
        // Each line is valued before adding: 8 and 2 pieces, both at 50, give 400 + 100 = 500.
        totals.value += line.pieces() * line.price;
    }
    return totals;
}

}  // namespace orvak::stock::production
