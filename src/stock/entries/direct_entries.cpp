#include "stock/entries/direct_entries.h"

#include <array>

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

std::optional<FoundProduct> findByCodeOrBarcode(const tables::Table& products, const std::string& typed) {
    if (std::optional<Row> product = products.find(estoque::byCodigo, typed)) return FoundProduct{*product, false};
    for (const Row& product : products.matching(estoque::byCodexp, typed)) {
        if (product[estoque::codexp] == typed) return FoundProduct{product, true};
    }
    return std::nullopt;
}

Result<void> enterDirectly(const common::Station& station, tables::LockedRow& product, Decimal quantity, Date day,
                           EntryDating dating) {
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    const Decimal balance = product[estoque::quant] + quantity;
    if (!product.fits(estoque::quant, balance)) return refusal(std::string{invalidQuantityMessage});
    const std::string time = station.clock().now().timeText();
    const Row line = directEntryLine(station.open(entra::table), product, quantity, day, time, station.emp());
    std::array changes{EntryChange{&estoque::table, &product, product}};
    Row& after = changes[0].after;
    after.set(estoque::quant, balance);
    if (dating == EntryDating::datesToday) after.set(estoque::data, station.day());
    postEntry(station, changes, line);
    return {};
}

void postEntry(const common::Station& station, std::span<EntryChange> changes, const Row& line) {
    tables::Table entries = station.open(entra::table);
    common::PostingJournal journal;
    for (const EntryChange& change : changes) journal.change(*change.table, *change.row, change.after);
    // The line is the last write: once it is in, the entry stands.
    journal.append(entra::table, entries.recordCount(), line);
    journal.write(station, journalPath(station), true);
    // Each write is noted once it is in, while its row is still held: a put-back then knows it from the values that
    // another station may give the row after a crash.
    int written = 0;
    for (EntryChange& change : changes) {
        change.row->copyFrom(change.after);
        change.row->commit();
        common::PostingJournal::noteWritten(station, journalPath(station), ++written);
    }
    entries.append(line);
    common::PostingJournal::finish(station, journalPath(station));
}

void recoverStockEntry(common::Station& station) {
    constexpr std::array ownTables{&estoque::table, &ordentr::table, &entra::table};
    common::PostingJournal::settle(station, journalPath(station), ownTables);
}

}  // namespace orvak::stock
