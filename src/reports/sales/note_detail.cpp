/*
 * Lists the items of the sales in a period, or of one order, with value, cost and discount for
 * each sale and for the whole. The screen collects two dates and an order, moves the dates to the
 * order's day if it is found, and hands them to noteDetail. That function selects and sorts the
 * sale headers, joins them with items, products and customers, and fills a work table. The layout
 * then prints the table's lines and takes its closing figures from the counters and sums kept
 * beside them.
 */
#include "reports/sales/note_detail.h"

#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace notasaid = data::notasaid;
namespace saida = data::saida;
using tables::Row;

// Width of the order in the input field and in the key that is searched for.
constexpr std::size_t orderLength = 7;

WorkTable emptyTable() {
    return WorkTable{{textField("pedido", 7), textField("cliente", 7), textField("nm_cli", 40), textField("codigo", 13),
                      textField("unidade", 7), textField("desc", 50), numberField("quantidade", 8, 3),
                      numberField("compra", 15, 3), numberField("unitario", 15, 3), numberField("totalg", 15, 2),
                      numberField("comprag", 15, 2), numberField("descontog", 15, 2)}};
}

/// The items of each note and customer.
std::map<std::string, std::vector<Row>> itemsBySale(const common::Station& station) {
    std::map<std::string, std::vector<Row>> items;
    for (const Row& item : station.open(saida::table).rows()) {
        // Both parts are padded to full width, so that note "1" of customer "23" and note "12" of
        // customer "3" cannot share a key.
        items[item.padded(saida::nota) + item.padded(saida::cliente)].push_back(item);
    }
    for (auto& [sale, rows] : items) {
        // Items with the same type and code keep the order in which the file gave them.
        sortStably(rows, [](const Row& item) { return item.padded(saida::tipo_c_d) + item.padded(saida::codigo); });
    }
    return items;
}

}  // namespace

// Leaves the dates alone when the order is blank or unknown; otherwise both become the sale's day,
// whatever was typed.
void moveToTheOrdersDay(const common::Station& station, const std::string& order, Date& first, Date& last) {
    if (isBlank(order)) return;
    const auto sale = station.open(notasaid::table).find(notasaid::byNota, padRight(order, orderLength));
    if (!sale) return;
    first = sale->get(notasaid::data);
    last = first;
}

// Both dates belong to the period, and a blank order selects every sale in it. A sale without
// items adds no line, yet still counts in walked and in the discount.
NoteDetail noteDetail(const common::Station& station, Date first, Date last, const std::string& order) {
    std::vector<Row> sales;
    for (const Row& header : station.open(notasaid::table).rows()) {
        const Date day = header[notasaid::data];
        if (day < first || day > last) continue;
        if (!isBlank(order) && trimRight(header[notasaid::nota]) != trimRight(order)) continue;
        sales.push_back(header);
    }
    sortStably(sales,
               [](const Row& header) { return header.get(notasaid::data).ymd() + header.padded(notasaid::nota); });

    const auto items = itemsBySale(station);
    const auto products = companyProducts(station);
    const auto names = namesByCode(station, data::cliente::table, data::cliente::codigo, data::cliente::nm_cli);
    NoteDetail detail{emptyTable()};
    WorkTable& table = detail.table;
    for (const Row& header : sales) {
        ++detail.walked;
        detail.discount += header[notasaid::desconto];
        const auto name = names.find(header[notasaid::cliente]);
        const auto found = items.find(header.padded(notasaid::nota) + header.padded(notasaid::cliente));
        const std::vector<Row> none;
        // Refers to the items without copying them; the empty list gives sales without items
        // something to refer to and must live as long as the reference.
        const std::vector<Row>& ofSale = found == items.end() ? none : found->second;
        // Wider than the filter for lines below: a sale whose items are all of type "D" counts
        // here but puts no line in the table.
        if (std::ranges::any_of(ofSale, [](const Row& item) { return item.padded(saida::tipo_c_d) >= "C"; })) {
            ++detail.withItems;
        }
        // The sale's totals are known only after its last item, so the place of its first line is
        // kept to fill them in afterwards.
        const std::size_t firstLine = table.size();
        Decimal value;
        Decimal cost;
        for (const Row& item : ofSale) {
            if (item.get(saida::tipo_c_d) != "C") continue;
            using namespace detailLine;
            // Cost of the whole line: 3 pieces at 2.50 give 7.50.
            const Decimal itemCost = item[saida::custoc] * item[saida::quantidade];
            const auto product = products.find(item[saida::codigo]);
            WorkTable::Row& line = table.append();
            table.store(line, pedido, header[notasaid::nota]);
            table.store(line, cliente, header[notasaid::cliente]);
            table.store(line, nm_cli, name == names.end() ? std::string{} : name->second);
            table.store(line, codigo, item[saida::codigo]);
            // An item whose product is not on file still gets its line, without unit and
            // description.
            if (product != products.end()) {
                table.store(line, unidade, product->second[data::estoque::emb]);
                table.store(line, desc, product->second[data::estoque::desc]);
            }
            table.store(line, quantidade, item[saida::quantidade]);
            // The line shows no cost below zero, while the sale's cost adds up the figure as
            // calculated.
            table.store(line, compra, itemCost > 0 ? itemCost : Decimal{});
            // Holds the item's total1, the same amount that is added to the sale's value, and is
            // printed under "Valor".
            table.store(line, unitario, item[saida::total1]);
            value += item[saida::total1];
            cost += itemCost;
        }
        // Each line of a sale repeats the sale's totals, so these columns must not be summed over
        // lines.
        for (std::size_t line = firstLine; line < table.size(); ++line) {
            table.store(table.rows()[line], detailLine::totalg, value);
            table.store(table.rows()[line], detailLine::comprag, cost);
            table.store(table.rows()[line], detailLine::descontog, header[notasaid::desconto]);
        }
        detail.value += value;
        detail.cost += cost;
    }
    return detail;
}

namespace {

/// `FFF`: the items under their sale, with the sale's value, cost and discount, and the period's.
print::Report layout(const common::Station& station, Date first, Date last, const NoteDetail& detail) {
    using namespace detailLine;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Detalhamento de Notas",
                            "De " + first.toString() + " a " + last.toString(), station.day()}};
    listing.group("Pedido").text("Código", 13).text("Descrição", 40).text("Unid.", 6);
    listing.total("Quantidade", "9,999,999.999").total("Custo", "999,999,999.99").total("Valor", "999,999,999.99");
    for (const WorkTable::Row& line : detail.table.rows()) {
        // Built from sale-level data only, so the text is the same for all lines of a sale and can
        // serve as its group heading.
        const std::string sale =
            std::get<std::string>(line[pedido]) + " " +
            trim(std::get<std::string>(line[cliente]) + " " + std::get<std::string>(line[nm_cli])) + "  desconto " +
            formatAmount(std::get<Decimal>(line[descontog]));
        listing.add({sale, line[codigo], line[desc], line[unidade], line[quantidade], line[compra], line[unitario]});
    }
    // The closing figures come from the detail, not from the printed lines, so they include sales
    // that have no line.
    listing.conclude("Valor das vendas", detail.value);
    listing.conclude("Custo das vendas", detail.cost);
    listing.conclude("Descontos", detail.discount);
    listing.conclude("Pedidos com itens", Decimal{detail.withItems}, "999,999");
    listing.conclude("Pedidos no período", Decimal{detail.walked}, "999,999");
    return listing.report();
}

}  // namespace

// The fields and callbacks work on these local variables by reference, so they must last until
// show returns.
void showNoteDetail(common::Station& station) {
    const Date day = station.day();
    Date first = day;
    Date last = day;
    std::string order;
    ReportScreen screen{station, "fff", "Relatório detalhamento de notas"};
    screen.fields().date("Dt. Inicial", first);
    screen.fields().date("Dt. Final", last);
    screen.runsOnLeaving(screen.fields().text("Pedido", order, orderLength), upOrLeftGoBack);
    screen.report([&] {
        // Has to come before noteDetail, which filters by date too: an order of 3 March would not
        // be found while the dates still say 15 March.
        moveToTheOrdersDay(station, order, first, last);
        preview(station, layout(station, first, last, noteDetail(station, first, last, order)));
    });
    // Undoes a move to an order's day by setting both dates back to the station's day; the order
    // is not touched here.
    screen.rearm([&] {
        first = day;
        last = day;
    });
    screen.show();
}

}  // namespace orvak::reports
