#include "sales/quotes/cancellation_undo.h"

#include <array>

#include "common/day/day_guards.h"
#include "common/numbering/complementary_note.h"
#include "common/numbering/note_numbers.h"
#include "common/stock/movement_sum.h"
#include "common/stock/posting_journal.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "platform/base/text.h"
#include "sales/sale/holding.h"

namespace orvak::quotes {
namespace {

namespace ntexclui = data::ntexclui;
namespace sdexclui = data::sdexclui;
namespace estoque = data::estoque;
using tables::LockedRow;
using tables::Row;

constexpr std::string_view journalName = "cancellation-undo.journal";

std::string padded(std::string_view typed, std::size_t width) {
    const std::string entry = trim(typed);
    return entry.size() < width ? zeroPadded(leadingInteger(entry), width) : entry;
}

std::optional<Row> firstArchived(const common::Station& station, const std::function<bool(const Row&)>& test) {
    for (const Row& note : station.open(ntexclui::table).rows(ntexclui::byNfFiscal)) {
        if (test(note)) return note;
    }
    return std::nullopt;
}

tables::Rows archivedLines(const common::Station& station, const Row& archived) {
    return station.open(sdexclui::table).matching(sdexclui::byNota, archived[ntexclui::nota]);
}

/// A product that the lines move, locked, and its row with the balance moved.
struct HeldStock {
    LockedRow row;
    Row moved;
};

/// Locks the product rows that the lines move, once each, and moves their balances as the lines count among the
/// sales again: a sold line lowers its product and a line brought back raises it, as the stock's movement sum counts
/// them, so that the balance is what the day's first start and a put-back make of the rows. A complementary note's
/// lines move none.
Result<std::vector<HeldStock>> holdStock(const common::Station& station, const Row& archived,
                                         const std::vector<LockedRow>& lines) {
    tables::Table products = station.open(estoque::table);
    std::vector<HeldStock> held;
    if (common::isComplementaryNote(archived)) return held;
    for (const Row& line : lines) {
        const int direction = common::issueDirection(line[sdexclui::tipo_c_d]);
        if (direction == 0) continue;
        const auto product = products.find(estoque::byCodigo, line[sdexclui::codigo]);
        if (!product) continue;
        auto same =
            std::ranges::find_if(held, [&](const HeldStock& each) { return each.row.number() == product->number(); });
        if (same == held.end()) {
            auto locked = sale::holding(products.lock(*product));
            if (!locked) return locked.error();
            Row moved = *locked;
            same = held.insert(held.end(), HeldStock{std::move(*locked), std::move(moved)});
        }
        const Decimal quantity = line[sdexclui::quantidade];
        same->moved.set(estoque::quant, same->moved.get(estoque::quant) + (direction < 0 ? -quantity : quantity));
    }
    return held;
}

os::Path journalPath(const common::Station& station) {
    return station.folders().company / journalName;
}

}  // namespace

std::optional<Row> findArchivedByInvoice(const common::Station& station, std::string_view typed) {
    const std::string number = padded(typed, ntexclui::nf_fiscal.width);
    return firstArchived(station, [&](const Row& note) { return note[ntexclui::nf_fiscal] == number; });
}

std::optional<Row> findArchivedByCoupon(const common::Station& station, std::string_view typed) {
    const std::string number = padded(typed, 6);
    return firstArchived(station, [&](const Row& note) { return note[ntexclui::cupomf].starts_with(number); });
}

std::optional<Row> findArchivedByConsumerNote(const common::Station& station, std::string_view typed) {
    const std::string number = padded(typed, ntexclui::nnfce.width);
    return firstArchived(station, [&](const Row& note) { return note[ntexclui::nnfce] == number; });
}

std::optional<std::string> whyNotRestorable(const common::Station& station, const Row& archived) {
    if (!isBlank(archived[ntexclui::cupomf])) return "Nota contem cupom fiscal impossivel desfazer cancelamento";
    if (isBlank(archived[ntexclui::nf_fiscal])) return "Somente é possível desfazer cancelamento de nota fiscal";
    if (station.open(data::notasaid::table).contains(data::notasaid::byNota, archived[ntexclui::nota])) {
        return "Pedido " + archived.get(ntexclui::nota) + " ja existe nas vendas impossivel desfazer cancelamento";
    }
    if (archivedLines(station, archived).empty()) return "Nota sem itens no arquivo impossivel desfazer cancelamento";
    return std::nullopt;
}

Result<void> restoreCancelledNote(common::Station& station, const Row& archived) {
    recoverCancellationUndo(station);
    if (const auto why = whyNotRestorable(station, archived)) return refusal(*why);
    tables::Table headers = station.open(ntexclui::table);
    auto header = sale::holding(headers.lock(archived));
    if (!header) return header.error();
    // With the archived note held, a day in place now stays so until the note is back among the sales.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    tables::Table items = station.open(sdexclui::table);
    auto lines = sale::holding(items.lockAll(archivedLines(station, archived)));
    if (!lines) return lines.error();
    auto stock = holdStock(station, archived, *lines);
    if (!stock) return stock.error();

    Row restored{data::notasaid::table};
    restored.copyFrom(*header);
    restored.clear(data::notasaid::cancelada).clear(data::notasaid::n_conf).clear(data::notasaid::tipont);
    // The lines come back as archived, their "CAN" mark too: the header alone tells whether a note stands. The
    // archive keeps no note numbers of its lines, so they take their header's again.
    std::vector<Row> sold;
    for (const Row& line : *lines) {
        Row back = Row{data::saida::table}.copyFrom(line);
        common::carryNoteNumbers(back, restored);
        sold.push_back(std::move(back));
    }
    tables::Table sales = station.open(data::notasaid::table);
    tables::Table saleLines = station.open(data::saida::table);

    // The sale's header is the last write: once it is back, the undo stands whole.
    common::PostingJournal journal;
    for (const HeldStock& product : *stock) journal.change(estoque::table, product.row, product.moved);
    for (const Row& line : sold) journal.append(data::saida::table, saleLines.recordCount(), line);
    for (const LockedRow& line : *lines) journal.remove(sdexclui::table, line);
    journal.remove(ntexclui::table, *header);
    journal.append(data::notasaid::table, sales.recordCount(), restored);
    journal.write(station, journalPath(station));
    for (HeldStock& product : *stock) {
        product.row.copyFrom(product.moved);
        product.row.commit();
    }
    saleLines.appendAll(sold);
    for (LockedRow& line : *lines) line.remove();
    header->remove();
    sales.append(restored);
    station.files().remove(journalPath(station));
    return {};
}

void recoverCancellationUndo(common::Station& station) {
    constexpr std::array ownTables{&estoque::table, &data::saida::table, &sdexclui::table, &ntexclui::table,
                                   &data::notasaid::table};
    common::PostingJournal::settle(station, journalPath(station), ownTables);
}

}  // namespace orvak::quotes
