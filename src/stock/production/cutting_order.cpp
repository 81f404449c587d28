/*
 * Rebuilds the cutting order of one production order: the rows of the last one go to the archive,
 * then the lines of its executed orders without receivables are merged into one row for each
 * reference and colour. The refusals come before the first write, once the cutting order, the
 * archive and the order headers are all held. Shortages are worked out in a second pass, after the
 * merging, because a size is looked up in stock only if its summed pieces are above zero.
 */
#include "stock/production/cutting_order.h"

#include "common/settings/switches.h"
#include "common/stock/garment_code.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/gordem.h"
#include "data/tables/mordem.h"
#include "data/tables/ntenvio.h"
#include "data/tables/receber.h"
#include "data/tables/transord.h"
#include "platform/base/text.h"
#include "stock/production/order_execution.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using tables::Row;

constexpr std::string_view generatedMark = "X";
/// The cutting order keeps the first eleven sizes of a line.
constexpr int cuttingSlots = 11;

// Adds slot by slot, whatever the size labels say: a row with 4 and 2 pieces that takes a line
// with 1 and 3 ends with 5 and 5.
void addQuantities(Row& row, const Row& line) {
    for (int slot = 1; slot <= cuttingSlots; ++slot)
        row.set(gordem::qtdN[slot], row[gordem::qtdN[slot]] + line[envio::qtdN[slot]]);
}

void addLines(const common::Station& station, tables::Table& cutting, const std::string& number,
              const std::string& productionOrder, CuttingSheet sheet) {
    for (const Row& line : station.open(envio::table).matching(envio::byLote, {number})) {
        // The reading of an order ends at its first line of another production order.
        if (trim(line[envio::ordem]) != trim(productionOrder)) return;
        const tables::KeyValues key{line[envio::ref], line[envio::cor]};
        // A repeated reference and colour keeps the type and size labels of its first line; a
        // later line can add pieces but no labels. Without quantities it changes nothing.
        if (const std::optional<Row> kept = cutting.find(gordem::byRefCor, key)) {
            if (sheet == CuttingSheet::withShortages)
                (void)cutting.update(*kept, [&](Row& row) { addQuantities(row, line); });
            continue;
        }
        Row row = cutting.blank();
        row.set(gordem::ordem, productionOrder).set(gordem::ref, line[envio::ref]).set(gordem::cor, line[envio::cor]);
        row.set(gordem::tipo, line[envio::tipo]);
        for (int slot = 1; slot <= cuttingSlots; ++slot) row.set(gordem::tamN[slot], line[envio::tamN[slot]]);
        if (sheet == CuttingSheet::withShortages) addQuantities(row, line);
        cutting.append(row);
    }
}

/// What stock lacks of a product: its balance when below zero. A product not in stock lacks nothing.
Decimal shortageOf(const common::Station& station, const std::string& code) {
    // The search is by the beginning of the code, and the first product found decides.
    const std::optional<Row> product = station.open(estoque::table).startingWith(estoque::byCodigo, {code}).first();
    if (!product) return {};
    const Decimal balance = (*product)[estoque::quant];
    // The shortage keeps its minus sign: a balance of -3 gives -3, while 0 or 2 gives 0.
    return balance < 0 ? balance : Decimal{};
}

void writeShortages(const common::Station& station, tables::Table& cutting) {
    const bool withoutColour = station.switches().msemcor;
    // The rows are copied out before the walk, since each of them is updated during it.
    for (const Row& line : cutting.rows(gordem::byRefCor).toVector()) {
        (void)cutting.update(line, [&](Row& row) {
            Decimal total;
            for (int slot = 1; slot <= cuttingSlots; ++slot) {
                // Starts at zero for each slot, so a size without pieces has zero written and adds
                // nothing to the total.
                Decimal shortage;
                if (row[gordem::qtdN[slot]] > 0) {
                    const std::string code =
                        common::garmentCode(row[gordem::ref], row[gordem::tamN[slot]], row[gordem::cor], withoutColour);
                    shortage = shortageOf(station, code);
                }
                row.set(gordem::faltaN[slot], shortage);
                total += shortage;
            }
            row.set(gordem::faltatot, total);
        });
    }
}

// Marks the first row with this number, compared without surrounding blanks, and stops there. If
// none has it, nothing is written.
void markGenerated(const common::Station& station, const std::string& productionOrder) {
    tables::Table orders = station.open(mordem::table);
    for (const Row& row : orders.rows()) {
        if (trim(row[mordem::ordem]) != trim(productionOrder)) continue;
        (void)orders.update(row, [](Row& order) { order.set(mordem::gerado, generatedMark); });
        return;
    }
}

}  // namespace

bool hasReceivables(const common::Station& station, const std::string& number) {
    const std::string key = orderKey(number);
    const std::optional<Row> first = station.open(receber::table).from(receber::byNumero, {key}).first();
    // The search stops at the first number at or after the key, which may belong to another order,
    // hence the comparison. The key is six characters long with its blanks: "00050 " does not
    // begin "0005010/01".
    return first && first->padded(receber::numero).starts_with(key);
}

Result<void> generateCuttingOrder(const common::Station& station, const std::string& productionOrder,
                                  CuttingSheet sheet) {
    // Held in this variable until the generation returns, so no other station can work the table
    // in between.
    Result<tables::Table> cutting = station.file(gordem::table).openExclusive();
    if (!cutting) return cutting.error();
    return generateCuttingOrder(station, *cutting, productionOrder, sheet);
}

Result<void> generateCuttingOrder(const common::Station& station, tables::Table& cutting,
                                  const std::string& productionOrder, CuttingSheet sheet) {
    // The screens never generate for a blank order; typed at the console it would take every order header outside
    // any production order for its own.
    if (isBlank(productionOrder)) return refusal("Ordem Invalida");
    Result<tables::Table> archive = station.file(transord::table).openExclusive();
    if (!archive) return archive.error();

    tables::Table headers = station.open(ntenvio::table);
    // Either all the headers are locked or the generation ends here, with the archive and the
    // cutting order as they were.
    Result<std::vector<tables::LockedRow>> held =
        headers.lockAll(headers.matching(ntenvio::byOrdem, {productionOrder}));
    if (!held) return held.error();

    // Must come before the clearing, which would otherwise lose the last cutting order.
    archive->appendAll(cutting.rows());
    cutting.clear();
    if (sheet == CuttingSheet::withShortages) markGenerated(station, productionOrder);
    for (tables::LockedRow& header : *held) {
        // Marked before the test below, so orders that are passed over, such as one not yet
        // executed, count as generated too.
        header.set(ntenvio::gerado, generatedMark);
        header.commit();
        const std::string number = header[ntenvio::lote];
        if (!isExecuted(station, number) || hasReceivables(station, number)) continue;
        addLines(station, cutting, number, productionOrder, sheet);
    }
    // Needs the final sums: run inside the loop, it would miss sizes whose pieces come from a
    // later order.
    if (sheet == CuttingSheet::withShortages) writeShortages(station, cutting);
    return {};
}

}  // namespace orvak::stock::production
