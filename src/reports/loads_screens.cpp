/*
 * Asks for the filters of the three load reports and prints what they select. One screen function
 * serves all three: its fields write into a LoadFilters, leaving the load number calls send, and
 * send collects the lines, puts them in the order that the layout needs and previews the result.
 * The layouts print rows in the order they receive them and sort nothing themselves. After a run
 * the screen is set up again for the next one.
 */
#include "data/tables/empresa.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/loads.h"

namespace orvak::reports {
namespace {

constexpr const char* quantityPicture = "9,999,999.999";
constexpr const char* weightPicture = "99,999,999.999";
constexpr const char* moneyPicture = "99,999,999.99";

// Decides which function collects the lines, which layout prints them and whether the screen asks
// about values.
enum class LoadReport { perProduct, list, simpleList };

// The part common to all layouts. Load and destination appear in the heading only when filled in;
// the destination selects no sales, it is just printed.
print::Listing listing(const common::Station& station, const LoadFilters& filters, const std::string& title) {
    std::string heading = "Período: " + filters.first.toString() + " a " + filters.last.toString();
    if (!filters.load.empty()) heading += "   Romaneio: " + filters.load;
    if (!filters.destination.empty()) heading += "   Destino: " + filters.destination;
    return print::Listing{{station.empresa()[data::empresa::nome], title, heading, station.day()}};
}

// For text fields only: std::get throws when the field holds a number or a date.
std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

/// `RPPC`
print::Report productsLayout(const common::Station& station, const LoadFilters& filters, const LoadItems& load) {
    using namespace loadProduct;
    print::Listing report = listing(station, filters, "Produto por Carga");
    // The columns are declared in the same order as the values given to add below; a change to one
    // needs the same change to the other.
    report.text("Código", 13).text("Unid.", 7).text("Descrição", 50).total("Quantidade", quantityPicture);
    report.total("Peso Bruto", weightPicture).number("Unitário", "9,999,999.999");
    for (const WorkTable::Row& line : load.lines.rows()) {
        report.add({line[code], line[unit], line[description], line[quantity], line[grossWeight], line[unitPrice]});
    }
    // The count comes from the collection and not from the printed lines, so it includes sales
    // that have only returns.
    report.conclude("Pedidos", load.sales, "999,999");
    return report.report();
}

// Each half is trimmed on its own, so a missing customer or address leaves no stray blanks at its
// outer ends. An example is "0000001  0200001 ANA  -  CENTRO SANTOS SP".
std::string saleTitle(const WorkTable::Row& line) {
    using namespace loadLine;
    return trim(text(line, sale) + "  " + text(line, customer) + " " + text(line, customerName)) + "  -  " +
           trim(text(line, district) + " " + text(line, city) + " " + text(line, state));
}

// State, city and district come in the order that orderByDestination sorts by, so the lines of one
// destination stand together under one title, such as "ES VITORIA PRAIA".
std::string destinationTitle(const WorkTable::Row& line) {
    using namespace loadLine;
    return trim(text(line, state) + " " + text(line, city) + " " + text(line, district));
}

/// `RRC` with the values, in the order of collection; `RRC1` without them, by destination.
print::Report listLayout(const common::Station& station, const LoadFilters& filters, const LoadItems& load,
                         bool withValues) {
    using namespace loadLine;
    print::Listing report = listing(station, filters, "Romaneio de Carga");
    // Without values there are two levels of group, destination and then sale, so the
    // destination's title must also be the first value of each row.
    if (!withValues) report.group("Destino");
    report.group("Pedido").text("Código", 13).text("Unid.", 7).text("Descrição", 50);
    report.total("Quantidade", quantityPicture).total("Peso Bruto", weightPicture);
    if (withValues) report.total("Valor", moneyPicture);
    for (const WorkTable::Row& line : load.lines.rows()) {
        std::vector<print::Value> values;
        if (!withValues) values.emplace_back(destinationTitle(line));
        values.insert(values.end(),
                      {saleTitle(line), line[code], line[unit], line[description], line[quantity], line[grossWeight]});
        // Goes last, matching the column that is declared only when values are shown.
        if (withValues) values.push_back(line[value]);
        report.add(std::move(values));
    }
    report.conclude("Pedidos", load.sales, "999,999");
    return report.report();
}

/// `RRCC2`: one line an item, by destination.
print::Report simpleLayout(const common::Station& station, const LoadFilters& filters, const LoadItems& load) {
    using namespace loadLine;
    print::Listing report = listing(station, filters, "Romaneio de Carga Simplificado");
    report.group("Destino").text("Pedido", 7).text("Cliente", 30).text("Descrição", 40);
    report.total("Quantidade", quantityPicture).total("Peso Bruto", weightPicture);
    for (const WorkTable::Row& line : load.lines.rows()) {
        report.add({destinationTitle(line), line[sale], line[customerName], line[description], line[quantity],
                    line[grossWeight]});
    }
    report.conclude("Pedidos", load.sales, "999,999");
    return report.report();
}

void send(const common::Station& station, const LoadFilters& filters, LoadReport kind) {
    if (kind == LoadReport::perProduct)
        return preview(station, productsLayout(station, filters, loadProducts(station, filters)));
    LoadItems load = loadItems(station, filters);
    // Any answer but "S" leaves the values out. The simple list never has them, whatever
    // showValues holds, and so is always sorted by destination below.
    const bool withValues = kind == LoadReport::list && filters.showValues == "S";
    // Must happen before the layouts, which group by destination but rely on the order of the
    // rows. With values, the order by date and load number stays.
    if (!withValues) orderByDestination(load.lines);
    if (kind == LoadReport::simpleList) return preview(station, simpleLayout(station, filters, load));
    preview(station, listLayout(station, filters, load, withValues));
}

void showLoadScreen(common::Station& station, LoadReport kind, std::string id, std::string caption,
                    std::string destinationCaption) {
    // Declared before the screen, because the fields and the functions given to the screen refer
    // to it until show returns.
    LoadFilters filters{.first = station.day(), .last = station.day()};
    ReportScreen screen{station, std::move(id), std::move(caption)};
    screen.fields().date("Dt. Inicial", filters.first);
    screen.fields().date("Dt. Final", filters.last);
    screen.fields().text(std::move(destinationCaption), filters.destination, 20);
    // The other two kinds do not ask, and showValues keeps its initial "S" there.
    if (kind == LoadReport::list) letterField(screen.fields(), "Exibir Valores", filters.showValues);
    // Last, so that every filter is visited before the field that runs the report.
    screen.runsOnLeaving(screen.fields().text("Romaneio", filters.load, 7), upOrLeftGoBack);
    screen.report([&] { send(station, filters, kind); });
    // Only the dates go back to the station's day; the load and the destination stay as typed for
    // the next run.
    screen.rearm([&] {
        filters.first = station.day();
        filters.last = station.day();
    });
    screen.show();
}

}  // namespace

void showProductsPerLoad(common::Station& station) {
    showLoadScreen(station, LoadReport::perProduct, "ppc", "Relatório Produto por Carga", "Nome do estado destino");
}

void showLoadList(common::Station& station) {
    showLoadScreen(station, LoadReport::list, "rrc", "Relatório Romaneio de Carga", "Nome do estado  destino");
}

// Like the report per product it has four fields, so after the two dates one Enter passes the
// destination and the next leaves the load and runs the report.
void showSimpleLoadList(common::Station& station) {
    showLoadScreen(station, LoadReport::simpleList, "rrcc2", "Relatório Romaneio de Carga Simplificado",
                   "Nome do estado  destino");
}

}  // namespace orvak::reports
