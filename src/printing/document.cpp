/*
 * Gathers from the station's tables what a print needs, so that the layouts work on one
 * `Document`. `loadSale` and `loadQuote` both let `around` fill in everything but the items, then
 * read the lines and pair them with products through `withProducts`. A failed lookup gives a blank
 * row instead of an error, so callers ask `isFound` about the header and may read fields of the
 * others directly.
 */
#include "printing/document.h"

#include <algorithm>

#include "data/tables/proposta.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "platform/base/text.h"

namespace orvak::printing {
namespace {

using common::Station;
using tables::IndexDef;
using tables::TableDef;

Row findOrBlank(const Station& station, const TableDef& table, const IndexDef& index, const std::string& key) {
    return station.open(table).find(index, key).value_or(Row{table});
}

std::vector<Item> withProducts(const tables::Rows& lines, const tables::Table& products, const IndexDef& byCode) {
    std::vector<Item> items;
    for (const Row& line : lines) {
        if (auto product = products.find(byCode, line[saida::codigo])) {
            items.push_back({line, std::move(*product)});
            continue;
        }
        Row standIn = products.blank();
        standIn.set(estoque::codigo, line[saida::codigo]).set(estoque::desc, line[saida::desc]);
        items.push_back({line, std::move(standIn), false});
    }
    return items;
}

// `items` is left empty for the loaders to fill. The initializers have to stay in the order in
// which `Document` declares its members.
Document around(const Station& station, const std::string& nota, const Row& header) {
    return {.number = padRight(nota, nt::nota.width),
            .header = header,
            .customer = findOrBlank(station, cliente::table, cliente::byCodigo, header[nt::cliente]),
            .seller = findOrBlank(station, venda::table, venda::byNumero, header[nt::vendedor]),
            .paymentTypes = station.open(data::tbpag::table).rows().toVector(),
            .company = station.empresa(),
            .branch = station.filial(),
            .settings = station.config(),
            .switches = station.switches(),
            .profile = station.profile(),
            .day = station.day(),
            .now = station.clock().now()};
}

template <typename Test>
std::string nameOfFirst(const std::vector<Row>& types, Test accepts) {
    const auto found =
        std::ranges::find_if(types, [&](const Row& type) { return accepts(trim(type[data::tbpag::codigo])); });
    // Blanks of the full width stand in for a missing type, so the columns of a text print keep
    // their places.
    return found == types.end() ? spaces(data::tbpag::desc.width) : found->padded(data::tbpag::desc);
}

}  // namespace

std::string Document::paymentTypeStartingWith(std::string_view code) const {
    // Takes the first match in table order: `1` finds `10` if that row comes before `1`.
    // `paymentType` would pass over it.
    return nameOfFirst(paymentTypes, [&](const std::string& other) { return other.starts_with(trim(code)); });
}

std::string Document::paymentType(std::string_view code) const {
    return nameOfFirst(paymentTypes, [&](const std::string& other) { return other == trim(code); });
}

Document loadSale(const Station& station, const std::string& nota, ItemOrder order) {
    Document sale = around(station, nota, findOrBlank(station, nt::table, nt::byNota, nota));
    // A sale that is not found returns without items, before the lines are opened.
    if (!sale.isFound()) return sale;
    const tables::Table lines = station.open(saida::table);
    const tables::Rows rows = order == ItemOrder::asEntered ? lines.matching(saida::bySequencia, {station.emp(), nota})
                                                            : lines.matching(saida::byNotaCliente, nota);
    sale.items = withProducts(rows, station.open(estoque::table), estoque::byCodigo);
    return sale;
}

Document loadQuote(const Station& station, const std::string& nota, const TableDef& catalogue, const IndexDef& byCode) {
    Document quote = around(station, nota, findOrBlank(station, pnotasai::table, pnotasai::byNota, nota));
    const tables::Rows rows = station.open(data::proposta::table).matching(data::proposta::byNotaCliente, nota);
    quote.items = withProducts(rows, station.open(catalogue), byCode);
    return quote;
}

// Call it after the items are loaded. Without items the header's customer stays; a code that is
// not registered replaces that customer with a blank row.
void takeCustomerOfFirstItem(const Station& station, Document& document) {
    if (document.items.empty()) return;
    const std::string code = document.items.front().line[saida::cliente];
    document.customer = findOrBlank(station, cliente::table, cliente::byCodigo, code);
}

std::vector<Row> loadTitles(const Station& station, std::string_view prefix) {
    // A blank prefix would otherwise trim to nothing and match all receivables.
    if (isBlank(prefix)) return {};
    auto titles =
        station.open(data::receber::table).startingWith(data::receber::byNumero, trimRight(prefix)).toVector();
    // The search ran on the trimmed prefix, so blanks at its end are checked here: `123 ` also
    // brings up `1234/1`, which is dropped because its fourth character is not a blank. Padding
    // the number lets a bare `123` pass.
    std::erase_if(titles, [&](const Row& title) { return !title.padded(data::receber::numero).starts_with(prefix); });
    return titles;
}

}  // namespace orvak::printing
