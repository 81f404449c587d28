/*
 * Builds the lines of direct entries and posts them together with the balances they change.
 * enterDirectly works out every new balance and line in memory, and postEntry then writes them
 * under a journal: journal first, held rows next, lines last. recoverStockEntry settles a journal
 * left by an interrupted posting, so it must look at the same path that the posting used. The rows
 * stay locked by the caller throughout.
 */
#include "stock/entries/direct_entries.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "common/day/day_guards.h"
#include "common/stock/posting_journal.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/ordentr.h"

namespace orvak::stock {

using namespace data;
using tables::Row;

namespace {

constexpr std::string_view journalName = "stock-entry.journal";

os::Path journalPath(const common::Station& station) {
    return station.folders().company / journalName;
}

}  // namespace

// Starts from a blank row of the table, so fields not set here stay blank. The prices are those
// the product row holds at the call; a caller that reprices must do so first.
Row directEntryLine(const tables::Table& entries, const Row& product, Decimal quantity, Date day,
                    const std::string& time, const std::string& company) {
    Row line = entries.blank();
    line.set(entra::codigo, product[estoque::codigo]).set(entra::desc, product[estoque::desc]);
    line.set(entra::prazo, product[estoque::prazo]).set(entra::venda, product[estoque::venda]);
    line.set(entra::consu, product[estoque::consu]).set(entra::compra, product[estoque::compra]);
    line.set(entra::quant_e, quantity).set(entra::dataen, day).set(entra::dt_alt, day);
    line.set(entra::n_fiscal, directEntryNote).set(entra::cod_fornec, directEntrySupplier);
    line.set(entra::hora, time).set(entra::emp, company);
    return line.set(entra::local, product[estoque::local]).set(entra::grupo, product[estoque::grupo]);
}

// The code is tried first: typed 789100 finds the product with that code even when another has it
// as its bar code. The candidates by bar code are compared again, so that only an exact match
// counts.
std::optional<FoundProduct> findByCodeOrBarcode(const tables::Table& products, const std::string& typed) {
    if (std::optional<Row> product = products.find(estoque::byCodigo, typed)) return FoundProduct{*product, false};
    for (const Row& product : products.matching(estoque::byCodexp, typed)) {
        if (product[estoque::codexp] == typed) return FoundProduct{product, true};
    }
    return std::nullopt;
}

Result<void> enterDirectly(const common::Station& station, tables::LockedRow& product, Decimal quantity, Date day,
                           EntryDating dating) {
    const std::array entries{ProductEntry{&product, quantity}};
    return enterDirectly(station, entries, day, dating);
}

// The loop only prepares, so a refusal at the last product leaves the earlier ones unwritten too.
// A product must appear once: each balance starts from the row as it stands, so entries of 3 and 2
// on a balance of 5 would give 8 and 7, not 10.
Result<void> enterDirectly(const common::Station& station, std::span<const ProductEntry> entries, Date day,
                           EntryDating dating) {
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    const tables::Table lines = station.open(entra::table);
    // Read once, so that all lines of the entry carry the same time.
    const std::string time = station.clock().now().timeText();
    std::vector<EntryChange> changes;
    std::vector<Row> entered;
    for (const ProductEntry& entry : entries) {
        tables::LockedRow& product = *entry.product;
        const Decimal balance = product[estoque::quant] + entry.quantity;
        // The check is on the resulting balance, not the quantity: a small quantity can still
        // overflow a nearly full field.
        if (!product.fits(estoque::quant, balance)) return refusal(std::string{invalidQuantityMessage});
        // A copy, because the held row must keep its old values until the journal has them.
        Row after = product;
        after.set(estoque::quant, balance);
        // This is the station's day, which may differ from the `day` given for the lines.
        if (dating == EntryDating::datesToday) after.set(estoque::data, station.day());
        changes.push_back({&estoque::table, &product, std::move(after)});
        entered.push_back(directEntryLine(lines, product, entry.quantity, day, time, station.emp()));
    }
    // An empty list is a success that writes nothing; postEntry would throw on it.
    if (entered.empty()) return {};
    postEntry(station, changes, entered);
    return {};
}

void postEntry(const common::Station& station, std::span<EntryChange> changes, const Row& line) {
    postEntry(station, changes, std::span{&line, 1});
}

void postEntry(const common::Station& station, std::span<EntryChange> changes, std::span<const Row> lines) {
    // The lines decide whether an entry stands, so without one a recovery could not tell a
    // finished entry from a broken one.
    if (lines.empty()) throw std::logic_error{"a stock entry without lines"};
    tables::Table entries = station.open(entra::table);
    common::PostingJournal journal;
    // Must come before any copyFrom below, while each row still has the values that a put-back
    // restores.
    for (const EntryChange& change : changes) journal.change(*change.table, *change.row, change.after);
    // The lines are the last write: once they are in, the entry stands. Each is looked for past the rows there now.
    for (const Row& line : lines) journal.append(entra::table, entries.recordCount(), line);
    // On disk before the first commit, so that no changed balance exists without a record of how
    // to undo it.
    journal.write(station, journalPath(station), true);
    // Each write is noted once it is in, while its row is still held: a put-back then knows it from the values that
    // another station may give the row after a crash.
    int written = 0;
    // The count noted starts at 1: with two products, 1 follows the first commit and 2 the second.
    for (EntryChange& change : changes) {
        change.row->copyFrom(change.after);
        change.row->commit();
        common::PostingJournal::noteWritten(station, journalPath(station), ++written);
    }
    // In one write, so that the lines are all in or none is.
    entries.appendAll(lines);
    // Last of all: a crash just before this leaves a journal whose lines are already in, and
    // recovery lets that entry stand.
    common::PostingJournal::finish(station, journalPath(station));
}

void recoverStockEntry(common::Station& station) {
    // The tables that this journal's entries may touch. A further table passed to postEntry has to
    // be added here as well.
    constexpr std::array ownTables{&estoque::table, &ordentr::table, &entra::table};
    common::PostingJournal::settle(station, journalPath(station), ownTables);
}

}  // namespace orvak::stock
