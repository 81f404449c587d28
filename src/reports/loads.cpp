/*
 * Gathers the goods sold in a period by joining sale headers, sale rows, customers and products in
 * memory. Headers are picked and put in order first; walk then finds the rows of each by sale
 * number and customer and hands them on one at a time. The two loading functions differ in what
 * they do with an item: one appends a line for it, the other folds it into its product's line.
 * Both take the number of sales from walk, not from the lines.
 */
#include "reports/loads.h"

#include <map>
#include <unordered_map>

#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "reports/frame/business_rows.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
namespace notasaid = data::notasaid;
namespace saida = data::saida;
using tables::Row;

// The columns stand in the order of loadLine, whose values serve as positions, so the two must
// change together. The column `unitario`, at position 8, receives the item's total in loadItems,
// not a unit price.
WorkTable emptyLines() {
    return WorkTable{{textField("pedido", 7), textField("cliente", 7), textField("nm_cli", 40), textField("CODigo", 13),
                      textField("unidade", 7), textField("desc", 50), numberField("quantidade", 12, 3),
                      numberField("pesobruto", 12, 3), numberField("unitario", 12, 3), textField("uf", 2),
                      textField("cidade", 30), textField("bairro", 20)}};
}

WorkTable emptyProducts() {
    // Wider than the 8 places of old, which a year of loads outgrew.
    return WorkTable{{textField("CODigo", 13), textField("unidade", 7), textField("desc", 50),
                      numberField("quantidade", 14, 3), numberField("pesobruto", 14, 3),
                      numberField("unitario", 12, 3)}};
}

/// The headers of the period in date and load-number order; headers of one key in the order they were recorded.
std::vector<Row> headersOfPeriod(const common::Station& station, const LoadFilters& filters) {
    std::vector<Row> headers;
    const std::string load = trim(filters.load);
    for (const Row& header : station.open(notasaid::table).rows()) {
        const Date day = header[notasaid::data];
        if (day < filters.first || day > filters.last) continue;
        if (!load.empty() && trim(header[notasaid::romaneio]) != load) continue;
        headers.push_back(header);
    }
    // Date and load are joined at full width, so comparing the texts compares the date first and
    // the load next.
    sortStably(headers,
               [](const Row& header) { return header.get(notasaid::data).ymd() + header.padded(notasaid::romaneio); });
    return headers;
}

/// The sale rows ("C") of each sale number and customer, by product code. A sale whose rows are all of a kind that
/// sorts after "C" (returns) is there too, with no row: it counts among the load's sales.
std::map<std::string, std::vector<Row>> itemsBySale(const common::Station& station) {
    std::map<std::string, std::vector<Row>> items;
    for (const Row& item : station.open(saida::table).rows()) {
        const std::string kind = item.padded(saida::tipo_c_d);
        if (kind < "C") continue;
        // Looking the sale up creates its entry even when the row is not kept, which is how a sale
        // of returns alone gets counted. Both parts are padded so that they cannot run into each
        // other, and walk must build its key the same way.
        std::vector<Row>& rows = items[item.padded(saida::nota) + item.padded(saida::cliente)];
        if (kind == "C") rows.push_back(item);
    }
    for (auto& [sale, rows] : items) sortStably(rows, [](const Row& item) { return item.padded(saida::codigo); });
    return items;
}

/// Calls `take(header, customer, item, product)` for each item of the listed sales, and answers how many sales had
/// items.
template <class Take>
int walk(const common::Station& station, const LoadFilters& filters, Take take) {
    const std::map<std::string, Row> products = companyProducts(station);
    const auto items = itemsBySale(station);
    const tables::Table customers = station.open(data::cliente::table);
    // Stands in for a code that companyProducts does not hold: the item is still listed, with
    // blank texts and no weight.
    const Row noProduct{estoque::table};
    int sales = 0;
    for (const Row& header : headersOfPeriod(station, filters)) {
        const auto sold = items.find(header.padded(notasaid::nota) + header.padded(notasaid::cliente));
        // A header without an entry is left out of the count; an entry without rows passes, is
        // counted and yields no call of `take`.
        if (sold == items.end()) continue;
        ++sales;
        const Row customer =
            customers.find(data::cliente::byCodigo, header[notasaid::cliente]).value_or(Row{data::cliente::table});
        for (const Row& item : sold->second) {
            const auto product = products.find(item[saida::codigo]);
            // These rows live in this function, so `take` has to copy whatever it keeps.
            take(header, customer, item, product == products.end() ? noProduct : product->second);
        }
    }
    return sales;
}

}  // namespace

LoadItems loadItems(const common::Station& station, const LoadFilters& filters) {
    using namespace loadLine;
    LoadItems load{emptyLines()};
    WorkTable& table = load.lines;
    load.sales = walk(station, filters, [&](const Row& header, const Row& buyer, const Row& item, const Row& product) {
        WorkTable::Row& line = table.append();
        table.store(line, sale, header[notasaid::nota]);
        table.store(line, customer, header[notasaid::cliente]);
        table.store(line, customerName, buyer[data::cliente::nm_cli]);
        table.store(line, code, item[saida::codigo]);
        table.store(line, unit, product[estoque::emb]);
        table.store(line, description, product[estoque::desc]);
        table.store(line, quantity, item[saida::quantidade]);
        // Quantity times the weight of one unit: 4 at 0.25 give 1.000.
        table.store(line, grossWeight, item[saida::quantidade] * product[estoque::peso]);
        table.store(line, value, item[saida::total1]);
        table.store(line, state, buyer[data::cliente::uf_cli]);
        table.store(line, city, buyer[data::cliente::cid_cli]);
        table.store(line, district, buyer[data::cliente::bai_cli]);
    });
    return load;
}

LoadItems loadProducts(const common::Station& station, const LoadFilters& filters) {
    using namespace loadProduct;
    LoadItems load{emptyProducts()};
    WorkTable& table = load.lines;
    std::unordered_map<std::string, std::size_t> lineOf;
    load.sales = walk(station, filters, [&](const Row&, const Row&, const Row& item, const Row& product) {
        const Decimal weight = item[saida::quantidade] * product[estoque::peso];
        // The size read before the append is the position of the line about to be added; for a
        // code already met, try_emplace leaves the first position as it is.
        const auto [found, isNew] = lineOf.try_emplace(item[saida::codigo], table.size());
        if (!isNew) {
            WorkTable::Row& line = table.rows()[found->second];
            // Later items change only the sums, never the price: 1 at 11, 4 at 10 and 3 at 12 end
            // as 8 at 11.
            table.add(line, quantity, item[saida::quantidade]);
            table.add(line, grossWeight, weight);
            return;
        }
        WorkTable::Row& line = table.append();
        table.store(line, code, item[saida::codigo]);
        table.store(line, unit, product[estoque::emb]);
        table.store(line, description, product[estoque::desc]);
        table.store(line, quantity, item[saida::quantidade]);
        table.store(line, grossWeight, weight);
        table.store(line, unitPrice, item[saida::unitario]);
    });
    // The sort has to wait until the walk is over, because it makes the positions in lineOf stale.
    // Products with a blank description come first.
    sortStably(table.rows(), [](const WorkTable::Row& line) { return std::get<std::string>(line[description]); });
    return load;
}

void orderByDestination(WorkTable& lines) {
    using namespace loadLine;
    // Padding to the column widths keeps a short city from being compared together with the start
    // of its district. The sale number comes last and needs none.
    sortStably(lines.rows(), [](const WorkTable::Row& line) {
        const auto text = [&](std::size_t field) { return std::get<std::string>(line[field]); };
        return padRight(text(state), 2) + padRight(text(city), 30) + padRight(text(district), 20) + text(sale);
    });
}

}  // namespace orvak::reports
