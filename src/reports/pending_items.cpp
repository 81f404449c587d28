/*
 * Adds up what pending sales hold of this company's products, and previews it by group.
 * pendingQuantities goes from the sale headers to their items and returns exact quantities by
 * product code; pendingItems turns these into the rows of a work table, and layout prints the
 * table. The screen runs this chain again for each report, and closes when there is nothing to
 * show.
 */
#include "reports/pending_items.h"

#include <map>

#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "lookups/groups.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
namespace saida = data::saida;
using tables::Row;

/// One characters fewer than the field holds, as the report always cut it.
constexpr std::size_t descriptionLength = 31;
constexpr std::string_view pending = "P";

// The fields have to stand in the order of the pendingLine enum, whose values index them.
WorkTable emptyTable() {
    return WorkTable{{textField("CODigo", 13), textField("desc", 32), numberField("saldo", 7),
                      numberField("custo", 12, 2), numberField("total", 12, 2), textField("grupo", 13)}};
}

/// Each product's pending quantity, exact.
std::map<std::string, Decimal> pendingQuantities(const common::Station& station,
                                                 const std::map<std::string, Row>& products, const std::string& group) {
    const tables::Table items = station.open(saida::table);
    std::map<std::string, Decimal> quantities;
    for (const Row& header : station.open(data::notasaid::table).rows()) {
        if (header[data::notasaid::tipo1] != pending) continue;
        for (const Row& item : items.matching(saida::byNota, header[data::notasaid::nota])) {
            if (item[saida::tipo_c_d] == "D") continue;
            const auto product = products.find(item[saida::codigo]);
            // The map holds this company's products, so items of other products drop out here,
            // even though the sales of other companies are read.
            if (product == products.end()) continue;
            if (!group.empty() && product->second[estoque::grupo] != group) continue;
            // An entry is made when the first item passes the tests above, so a product without
            // such an item gets no line.
            quantities[product->first] += item[saida::quantidade];
        }
    }
    return quantities;
}

}  // namespace

WorkTable pendingItems(const common::Station& station, const std::string& group) {
    using namespace pendingLine;
    const std::map<std::string, Row> products = companyProducts(station);
    WorkTable table = emptyTable();
    for (const auto& [productCode, held] : pendingQuantities(station, products, group)) {
        // at() cannot fail here, since the quantities are keyed with codes found in this same map.
        const Row& product = products.at(productCode);
        WorkTable::Row& line = table.append();
        table.store(line, code, productCode);
        table.store(line, description, left(product[estoque::desc], descriptionLength));
        table.store(line, quantity, held);
        table.store(line, cost, product[estoque::compra]);
        // Uses the exact quantity and not the stored one, whose field has no decimals: 2.5 at 20
        // gives 50, where the stored 3 would give 60.
        table.store(line, total, held * product[estoque::compra]);
        // Qualified, because the parameter `group` hides the enumerator of the same name.
        table.store(line, pendingLine::group, product[estoque::grupo]);
    }
    // The lines arrive in code order from the map, and the stable sort keeps that order within a
    // group.
    sortStably(table.rows(),
               [](const WorkTable::Row& line) { return std::get<std::string>(line[pendingLine::group]); });
    return table;
}

namespace {

print::Report layout(const common::Station& station, const std::string& group, const WorkTable& table) {
    using namespace pendingLine;
    const std::string filters = group.empty() ? "Todos os grupos" : "Grupo: " + group;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Produtos em Pendência", filters, station.day()}};
    listing.group("Grupo").text("Código", 13).text("Descrição", 32).total("Pendente", "9,999,999");
    listing.number("Custo", "9,999,999.99").total("Total a Custo", "999,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        // The values have to follow the columns declared above, with the group first.
        listing.add({line[pendingLine::group], line[code], line[description], line[quantity], line[cost], line[total]});
    }
    return listing.report();
}

}  // namespace

void showPendingItems(common::Station& station) {
    std::string group;
    ReportScreen screen{station, "pengrup", "Relatório de  Pendência"};
    auto& field = screen.fields().text("Grupo Inicial", group, 12).upper();
    // The chosen group only fills the field: the user runs the report with Enter.
    field.onKey(forms::Key::f2, [&station, &group] {
        if (const auto chosen = lookups::fieldOf(lookups::pickGroup(station), data::grupo::numero)) group = *chosen;
    });
    screen.runsOnLeaving(field, forms::keys::enterOrUp);
    screen.report([&] {
        const WorkTable table = pendingItems(station, group);
        if (table.size() == 0) {
            station.tell(noData);
            return screen.closeAfterRun();
        }
        preview(station, layout(station, group, table));
    });
    // After a preview the screen comes back with a blank group, so the last choice does not narrow
    // the next run.
    screen.rearm([&] { group.clear(); });
    screen.show();
}

}  // namespace orvak::reports
