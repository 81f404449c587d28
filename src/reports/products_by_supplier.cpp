/*
 * Reports what was sold of each product in a period, less the returns, grouped by supplier. The
 * item rows are first totalled by kind and product, then matched with the company's products to
 * fill a work table, one line for each product sold. The screen collects the filters, and leaving
 * its last field lays the table out as a listing that goes to the preview or to a text file opened
 * in WordPad. The netting relies on the sorted order of the totals, in which sales come before the
 * kinds that lower them.
 */
#include "reports/products_by_supplier.h"

#include <map>

#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
namespace saida = data::saida;
using tables::Row;

// Both marks stand in `nota`, in place of a note number, and not in the kind: a transfer or a
// zeroing may well be a "C" row.
constexpr std::string_view transferNote = "TRANS";
constexpr std::string_view zeroingNote = "ZERA";
constexpr std::string_view textFile = "PRODUTO.TXT";
/// What the text file carries above each page, besides the layout's own heading.
constexpr std::string_view textFileHeading = "SSSS";

// The columns must stay in the order of `supplierLine::Field`, whose values index them:
// `supplierCode` is 4 and finds "codfor", the fifth.
WorkTable emptyTable() {
    return WorkTable{{textField("CODigo", 13), textField("desc", 32), numberField("quantidade", 7),
                      numberField("total1", 12, 2), textField("codfor", 5), textField("tipo_c_d", 1),
                      textField("descfor", 30), textField("subgrupo", 13), textField("nomesub", 30),
                      numberField("compra_C", 12, 2), numberField("venda_C", 12, 2)}};
}

/// Every kind but a sale lowers the product's quantity; those that sort before "C" find no sale yet.
bool isSale(const Row& total) {
    return total[saida::tipo_c_d] == "C";
}

/// The item rows of the period that count, totalled by kind and product in the stored order.
std::vector<Row> totalsByKindAndProduct(const common::Station& station, const ProductsBySupplierFilters& filters) {
    const bool withTransfers = filters.transfers == "S";
    std::vector<Row> items;
    for (const Row& item : station.open(saida::table).rows()) {
        // Both ends of the period count.
        if (item[saida::datal] < filters.first || item[saida::datal] > filters.last) continue;
        const std::string note = item[saida::nota];
        // Zeroing rows are left out whatever the filters say; transfers come in with "S" alone.
        if (note == zeroingNote || (note == transferNote && !withTransfers)) continue;
        items.push_back(item);
    }
    // Padding gives the kind and the code a fixed width, so that the joined key sorts by kind
    // first and two different pairs can't run together into one key.
    const auto kindAndCode = [](const Row& item) { return item.padded(saida::tipo_c_d) + item.padded(saida::codigo); };
    // Brings the rows of a key side by side, as the totals are made by runs. "C" also comes before
    // "D", "E" and "V", which the netting of returns needs.
    sortStably(items, kindAndCode);
    return totalsByRuns(items, kindAndCode, [](Row& total, const Row& item) {
        // Sales of 6 and 4 of one product leave a single "C" row of 10; a "D" row of 3 keeps a
        // total of its own.
        total.set(saida::quantidade, total[saida::quantidade] + item[saida::quantidade]);
        total.set(saida::total1, total[saida::total1] + item[saida::total1]);
    });
}

// A code that isn't registered gives an empty name, and the product is still listed.
std::string supplierNameOf(const tables::Table& suppliers, const std::string& code) {
    const auto supplier = suppliers.find(data::forneced::byCodigo, code);
    return supplier ? supplier->get(data::forneced::nm_for) : std::string{};
}

}  // namespace

WorkTable productsBySupplier(const common::Station& station, const ProductsBySupplierFilters& filters) {
    const std::map<std::string, Row> products = companyProducts(station);
    const tables::Table suppliers = station.open(data::forneced::table);
    const std::string subgroupTitle = subgroupName(station, filters.subgroup);
    WorkTable table = emptyTable();
    // Holds positions in the table. They stay right because lines are only appended while it is in
    // use, and the sort by supplier comes after the last lookup.
    std::map<std::string, std::size_t> rowOfProduct;

    for (const Row& total : totalsByKindAndProduct(station, filters)) {
        const auto product = products.find(total[saida::codigo]);
        // Drops the items of products that this company doesn't have, whichever company the item
        // row is from.
        if (product == products.end()) continue;
        const Row& registered = product->second;
        if (!filters.supplier.empty() && registered[estoque::codfor] != filters.supplier) continue;
        if (!filters.subgroup.empty() && registered[estoque::subgrupo] != filters.subgroup) continue;

        if (!isSale(total)) {
            const auto sold = rowOfProduct.find(product->first);
            if (sold != rowOfProduct.end()) {
                // Lowers the quantity and leaves the value: 10 sold for 100.00 with 3 returned
                // shows 7 and still 100.00.
                table.add(table.rows()[sold->second], supplierLine::quantity, -total[saida::quantidade]);
            }
            // A return never opens a line, so a product that was only returned in the period
            // doesn't appear.
            continue;
        }

        const bool bySupplier = !filters.supplier.empty();
        // The supplier is the same either way, as the filter above let through only products
        // registered with it. What changes with `bySupplier` is the description: that of the item
        // rows with a supplier chosen, otherwise the registered one.
        const std::string supplier = bySupplier ? filters.supplier : std::string{registered[estoque::codfor]};
        // Must come before `append`: the size at this point is the position the new line will
        // take.
        rowOfProduct[product->first] = table.size();
        WorkTable::Row& line = table.append();
        table.store(line, supplierLine::kind, std::string{"C"});
        table.store(line, supplierLine::code, product->first);
        table.store(line, supplierLine::quantity, total[saida::quantidade]);
        table.store(line, supplierLine::value, total[saida::total1]);
        table.store(line, supplierLine::supplierCode, supplier);
        table.store(line, supplierLine::description, bySupplier ? total[saida::desc] : registered[estoque::desc]);
        table.store(line, supplierLine::supplierName, supplierNameOf(suppliers, supplier));
        // The subgroup asked for, not the product's own: blank, like its name, when there is no
        // such filter.
        table.store(line, supplierLine::subgroup, filters.subgroup);
        table.store(line, supplierLine::subgroupName, subgroupTitle);
        table.store(line, supplierLine::purchasePrice, registered[estoque::compra]);
        table.store(line, supplierLine::cashPrice, registered[estoque::venda]);
    }
    // The sort is stable and the lines were made in code order, so within a supplier they stay by
    // code.
    sortStably(table.rows(),
               [](const WorkTable::Row& line) { return std::get<std::string>(line[supplierLine::supplierCode]); });
    return table;
}

namespace {

print::Report layout(const common::Station& station, const ProductsBySupplierFilters& filters, const WorkTable& table) {
    std::string period = "Período: " + filters.first.toString() + " a " + filters.last.toString();
    if (!filters.subgroup.empty()) period += "   Sub Grupo: " + filters.subgroup;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Produto por Fornecedor", period, station.day()}};
    listing.group("Fornecedor").text("Código", 13).text("Descrição", 32);
    listing.total("Quantidade", "9,999,999").total("Valor Vendido", "999,999,999.99");
    listing.number("Compra", "9,999,999.99").number("À Vista", "9,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        // The listing groups by this text, and the trim takes off the space left when the code or
        // the name is blank.
        const std::string supplier = std::get<std::string>(line[supplierLine::supplierCode]) + " " +
                                     std::get<std::string>(line[supplierLine::supplierName]);
        listing.add({trim(supplier), line[supplierLine::code], line[supplierLine::description],
                     line[supplierLine::quantity], line[supplierLine::value], line[supplierLine::purchasePrice],
                     line[supplierLine::cashPrice]});
    }
    return listing.report();
}

void send(const common::Station& station, const ProductsBySupplierFilters& filters) {
    const print::Report report = layout(station, filters, productsBySupplier(station, filters));
    // Just "N" previews; any other value, a blank one included, goes to the text file.
    if (filters.toFile == "N") return preview(station, report);
    showInWordPad(station, textFile, print::toPagedText(report, textFileHeading));
}

}  // namespace

void showProductsBySupplier(common::Station& station) {
    const ProductsBySupplierFilters defaults{.first = station.day(), .last = station.day()};
    ProductsBySupplierFilters filters = defaults;
    ReportScreen screen{station, "forpro", "Relatório de Produto por Fornecedor"};
    screen.fields().date("Data Inicial", filters.first);
    supplierField(screen, "Codigo Fornecedor", filters.supplier, filters.supplierName);
    letterField(screen.fields(), "Enviar Para Arquivo <S/N>", filters.toFile);
    letterField(screen.fields(), "Incluir Transferencias", filters.transfers);
    subgroupField(screen, "Sub Grupo", filters.subgroup);
    // Last, so that every filter is visited before the field that runs the report.
    screen.runsOnLeaving(screen.fields().date("Data Final", filters.last), forms::keys::anyKey);
    // The filters are taken by reference, so the run sees what the fields hold at that moment.
    screen.report([&] { send(station, filters); });
    screen.rearm([&] {
        // The dates and the supplier go back to their first values, while the destination, the
        // transfers and the subgroup stay for the next run. The result is assigned to `filters`
        // itself because the fields are bound to it.
        ProductsBySupplierFilters kept = defaults;
        kept.toFile = filters.toFile;
        kept.transfers = filters.transfers;
        kept.subgroup = filters.subgroup;
        filters = kept;
    });
    screen.show();
}

}  // namespace orvak::reports
