// What the production entry writes: the order's lines taken from its cutting order, and the pieces of each size
// counted on their line, entered and added to their product's balance together.
#include "common/day/day_guards.h"
#include "common/stock/order_line_count.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/gordem.h"
#include "data/tables/ordentr.h"
#include "platform/base/text.h"
#include "stock/entries/direct_entries.h"
#include "stock/production/order_lines.h"
#include "stock/production/production_entry.h"
#include "stock/production/size_lines.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using tables::Row;

// The trailing spaces belong to the text, and the screen test compares the message with them.
const std::string heldMessage = "Registro em uso em outro terminal." + std::string(19, ' ');
}  // namespace

std::vector<Row> entryLinesOf(const common::Station& station, const std::string& order,
                              const std::vector<Row>& cutting) {
    tables::Table entries = station.open(ordentr::table);
    // Asked before anything is appended, because the first append would turn the answer round.
    const bool firstEntry = !entries.contains(ordentr::byOrdem, order);
    if (firstEntry) {
        for (const Row& line : cutting) entries.append(entries.blank().copyFrom(line));
    }
    // Read after the appends, so a first entry returns the lines as the table now holds them.
    std::vector<Row> lines = entries.matching(ordentr::byOrdem, {order}).toVector();
    if (firstEntry) return lines;
    for (const Row& line : cutting) {
        // Lines already there are left alone, which keeps the counts entered on them. Each added
        // line joins the list searched, so a reference and colour that the cutting order repeats
        // is added once here.
        if (findLine(lines, line[gordem::ref], line[gordem::cor]) != nullptr) continue;
        Row added = entries.blank().copyFrom(line);
        entries.append(added);
        lines.push_back(std::move(added));
    }
    return lines;
}

Result<void> enterProducedPieces(common::Station& station, const ProducedPieces& entry) {
    // An earlier entry cut short is put back before anything is read, so that the count and
    // balance below do not build on half of it.
    recoverStockEntry(station);
    tables::Table lines = station.open(ordentr::table);
    const std::optional<Row> stored = lines.find(ordentr::byOrdemRef, {entry.order, entry.reference, entry.colour});
    std::optional<tables::LockedRow> heldLine;
    // Without a stored line the pieces still go into stock; only the count on the line is left
    // out.
    if (stored) {
        Result<tables::LockedRow> held = lines.lock(*stored);
        if (!held) return Error{ErrorNumber::rowInUse, heldMessage};
        heldLine = std::move(*held);
    }
    Result<tables::LockedRow> heldProduct = station.open(estoque::table).lock(entry.product);
    if (!heldProduct) return Error{ErrorNumber::rowInUse, heldMessage};
    // With the product held, a day in place now stays so until its entry is written.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;

    const tables::NumberField& entered = ordentr::qtentraN[entry.slot];
    // The sum starts from the held row and not from entry.product, which the caller read earlier.
    // A correction takes the same path: 15 in stock and -1 entered give 14.
    const Decimal balance = (*heldProduct)[estoque::quant] + entry.pieces;
    const Decimal count = heldLine ? (*heldLine)[entered] + entry.pieces : entry.pieces;
    // Both results are checked before any change is built, so a refusal leaves the count and the
    // balance as they were.
    if ((heldLine && !heldLine->fits(entered, count)) || !heldProduct->fits(estoque::quant, balance))
        return refusal(std::string{invalidQuantityMessage});

    std::vector<EntryChange> changes;
    if (heldLine) {
        // The new count has to be set first, because stillToEnter works out the line's total from
        // the row it is given. The change points at the held row, so heldLine must live until
        // postEntry has run.
        Row counted = *heldLine;
        counted.set(entered, count);
        changes.push_back(
            {&ordentr::table, &*heldLine, counted.set(ordentr::quanttotal, common::stillToEnter(counted))});
    }
    Row product = *heldProduct;
    changes.push_back(
        {&estoque::table, &*heldProduct, product.set(estoque::quant, balance).set(estoque::data, station.day())});
    Row line = directEntryLine(station.open(entra::table), *heldProduct, entry.pieces, station.day(),
                               station.clock().now().timeText(), station.emp());
    // The changes and the entry line go in one call, which is what lets a restart find all of them
    // or none.
    postEntry(station, changes, line.set(entra::n_fiscal, common::productionEntryNote(entry.order)));
    return {};
}

}  // namespace orvak::stock::production
