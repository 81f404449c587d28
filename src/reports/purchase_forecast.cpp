/*
 * Lists the products whose stock is under their minimum, grouped by product group, and shows them
 * in a preview. `purchaseForecast` selects and sorts the lines into a work table, `layout` turns
 * it into a listing, and the screen asks for the range of groups and runs both when the final
 * group is left.
 */
#include "reports/purchase_forecast.h"

#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "lookups/groups.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
using namespace forecastLine;

// In the order of `forecastLine::Field`, whose values index the columns.
WorkTable emptyTable() {
    return WorkTable{{textField("CODigo", 13), textField("desc", 32), numberField("quantidade", 7),
                      numberField("quantmin", 7), numberField("compra", 12, 2), textField("grupo", 13),
                      textField("NGRUPO", 25)}};
}

bool inRange(const tables::Row& product, const std::string& firstGroup, const std::string& lastGroup) {
    // Without a first group the last one isn't looked at, so "" to "JEANS" still lists all groups.
    if (firstGroup.empty()) return true;
    const std::string group = product.padded(estoque::grupo);
    // Both sides are padded to the field's width, so that codes of different lengths compare
    // alike. A blank last group becomes all spaces, which sorts before any group of letters or
    // digits: "JEANS" to "" lists nothing.
    return group >= padRight(firstGroup, estoque::grupo.width) && group <= padRight(lastGroup, estoque::grupo.width);
}

std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

}  // namespace

WorkTable purchaseForecast(const common::Station& station, const std::string& firstGroup,
                           const std::string& lastGroup) {
    const auto groups = namesByCode(station, data::grupo::table, data::grupo::numero, data::grupo::desc);
    WorkTable table = emptyTable();
    for (const auto& [productCode, product] : companyProducts(station)) {
        // A product exactly at its minimum is left out. The stored figures are compared, before
        // the table rounds them: 2.6 against 5 is listed.
        if (!inRange(product, firstGroup, lastGroup) || product[estoque::estmin] <= product[estoque::quant]) continue;
        WorkTable::Row& line = table.append();
        table.store(line, code, productCode);
        table.store(line, description, product[estoque::desc]);
        // The column has no decimals, so a balance of 2.6 is shown as 3.
        table.store(line, stock, product[estoque::quant]);
        table.store(line, minimum, product[estoque::estmin]);
        table.store(line, purchasePrice, product[estoque::compra]);
        table.store(line, group, product[estoque::grupo]);
        const auto name = groups.find(product[estoque::grupo]);
        // A group that isn't registered leaves the name empty; the product is listed all the same.
        table.store(line, groupName, name == groups.end() ? std::string{} : name->second);
    }
    // The group is padded to the 13 characters of its column, so that the description decides only
    // between lines of the same group.
    sortStably(table.rows(),
               [](const WorkTable::Row& line) { return padRight(text(line, group), 13) + text(line, description); });
    return table;
}

namespace {

print::Report layout(const common::Station& station, const std::string& firstGroup, const std::string& lastGroup,
                     const WorkTable& table) {
    const std::string range = firstGroup.empty() ? "Todos os grupos" : "Grupos " + firstGroup + " a " + lastGroup;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Previsão de Compras", range, station.day()}};
    listing.group("Grupo").text("Código", 13).text("Descrição", 32).number("Saldo", "9,999,999");
    listing.number("Mínimo", "9,999,999").number("Compra", "9,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        // The trim removes the space left over when the group has no name.
        listing.add({trim(text(line, group) + " " + text(line, groupName)), line[code], line[description], line[stock],
                     line[minimum], line[purchasePrice]});
    }
    return listing.report();
}

}  // namespace

void showPurchaseForecast(common::Station& station) {
    std::string firstGroup;
    std::string lastGroup;
    ReportScreen screen{station, "previsao", "Relatório Provisão de Compras"};
    groupField(screen, "Grupo Inicial", firstGroup);
    auto& last = groupField(screen, "Grupo Final", lastGroup);
    // Enter or Up in the final group runs the report, once the group passes its check.
    screen.runsOnLeaving(last, forms::keys::enterOrUp, groupCheck(screen, lastGroup));
    // Reads both groups when the report runs, not when the screen is built.
    screen.report([&] {
        preview(station, layout(station, firstGroup, lastGroup, purchaseForecast(station, firstGroup, lastGroup)));
    });
    // Empties both groups, so the next run starts again from all of them.
    screen.rearm([&] {
        firstGroup.clear();
        lastGroup.clear();
    });
    screen.show();
}

}  // namespace orvak::reports
