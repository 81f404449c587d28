#include "sales/quotes/cancellation_undo.h"

#include "common/day/day_guards.h"
#include "common/numbering/note_numbers.h"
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

/// Locks the product rows that the sold lines take goods from, once each, and lowers their balances.
Result<std::vector<LockedRow>> holdStock(const common::Station& station, const std::vector<LockedRow>& lines) {
    tables::Table products = station.open(estoque::table);
    std::vector<LockedRow> held;
    for (const Row& line : lines) {
        if (line[sdexclui::tipo_c_d] != "C") continue;
        const auto product = products.find(estoque::byCodigo, line[sdexclui::codigo]);
        if (!product) continue;
        auto same = std::ranges::find_if(held, [&](const Row& row) { return row.number() == product->number(); });
        if (same == held.end()) {
            auto locked = sale::holding(products.lock(*product));
            if (!locked) return locked.error();
            same = held.insert(held.end(), std::move(*locked));
        }
        same->set(estoque::quant, same->get(estoque::quant) - line[sdexclui::quantidade]);
    }
    return held;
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

Result<void> restoreCancelledNote(const common::Station& station, const Row& archived) {
    if (const auto why = whyNotRestorable(station, archived)) return refusal(*why);
    tables::Table headers = station.open(ntexclui::table);
    auto header = sale::holding(headers.lock(archived));
    if (!header) return header.error();
    // With the archived note held, a day in place now stays so until the note is back among the sales.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    tables::Table items = station.open(sdexclui::table);
    auto lines = sale::holding(items.lockAll(archivedLines(station, archived)));
    if (!lines) return lines.error();
    auto stock = holdStock(station, *lines);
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
    station.open(data::notasaid::table).append(restored);
    station.open(data::saida::table).appendAll(sold);
    header->remove();
    for (LockedRow& line : *lines) line.remove();
    for (LockedRow& product : *stock) product.commit();
    return {};
}

}  // namespace orvak::quotes
