/*
 * Builds two fiscal listings for a period, purchases grouped by supplier and sales grouped by
 * carrier, and shows each on its own filter screen. Each screen binds its fields to a local
 * `Filters`, and leaving the final date passes those values to a query function, whose result goes
 * through a layout function to the preview. The queries print nothing and can be called alone. The
 * layouts do not sort, so they rely on the queries to deliver the rows of one group together.
 */
#include "reports/notes_by_party.h"

#include "common/text/numbers.h"
#include "data/tables/empresa.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/notasaid.h"
#include "data/tables/transp.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace entra = data::entra;
namespace notasaid = data::notasaid;
using tables::Row;

constexpr std::size_t noteLength = 6;
constexpr int weightDecimals = 3;

// Both ends count: from 1 to 9 March, the 1st and the 9th are in. A first day later than the last
// lets no day through.
bool inPeriod(const Date& day, Date first, Date last) {
    return day >= first && day <= last;
}

// The note keeps its weight as text with a decimal comma: "12,5" becomes 12.5.
Decimal weightOf(const std::string& text) {
    return common::numberStoredAsText(text).rounded(weightDecimals);
}

}  // namespace

// Collects the period's rows from both entry tables, joins each to its product and that product's
// supplier, and sorts twice: first by the note's own supplier, number and code, then by the
// registered supplier.
WorkTable entryNotesBySupplier(const common::Station& station, Date first, Date last, const std::string& supplier) {
    using namespace supplierNoteLine;
    std::vector<Row> lines;
    for (const tables::TableDef* table : {&entra::table, &data::entram::table}) {
        for (const Row& entry : station.open(*table).rows()) {
            // Rows of both tables are read through the fields of `entra`, so `entram` must keep
            // matching columns for the ones used here.
            if (inPeriod(entry[entra::dataen], first, last)) lines.push_back(entry);
        }
    }
    sortStably(lines, [](const Row& entry) {
        // Padding gives each part a fixed width, so the joined text compares part by part.
        // Unpadded, a short supplier code would run into the note number and upset the order.
        return entry.padded(entra::cod_fornec) + entry.padded(entra::n_fiscal) + entry.padded(entra::codigo);
    });
    const std::map<std::string, Row> products = companyProducts(station);
    const auto names = namesByCode(station, data::forneced::table, data::forneced::codigo, data::forneced::nm_for);

    // The columns must stand in the order of `supplierNoteLine::Field`, which indexes them: `cost`
    // is 2, the third column. A column added to one needs its place in the other.
    WorkTable table{{textField("CODigo", 13), textField("notaf", 6), numberField("compra", 12, 2),
                     textField("desc", 32), numberField("quantidade", 7), numberField("total1", 12, 2),
                     textField("codfor", 5), textField("tipo_c_d", 1), textField("descfor", 30)}};
    for (const Row& entry : lines) {
        // Drops lines without a real number: "ENTRA" and "0" both give 0, while "000777" gives 777
        // and stays.
        if (leadingInteger(entry[entra::n_fiscal]) == 0) continue;
        const auto product = products.find(entry[entra::codigo]);
        // A code that is not among this company's products drops the line.
        if (product == products.end()) continue;
        // The supplier comes from the product, not from the entry's `cod_fornec`. Goods bought
        // from 01001 are listed under 01002 if the product is registered there, and the filter
        // compares that same code.
        const std::string registered = product->second[data::estoque::codfor];
        if (!supplier.empty() && registered != supplier) continue;
        const auto name = names.find(registered);
        WorkTable::Row& line = table.append();
        table.store(line, code, entry[entra::codigo]);
        // Longer numbers lose their end: "0012345678" is listed as "001234".
        table.store(line, note, left(entry[entra::n_fiscal], noteLength));
        table.store(line, cost, entry[entra::compra]);
        table.store(line, description, supplier.empty() ? product->second[data::estoque::desc] : entry[entra::desc]);
        table.store(line, quantity, entry[entra::quant_e]);
        // Multiplies the entry's own quantity, not the stored one, which has no decimals. With
        // cost 10 and quantity 2.5, the line shows 3 pieces and a total of 25.
        table.store(line, total, entry[entra::compra] * entry[entra::quant_e]);
        table.store(line, supplierCode, registered);
        table.store(line, supplierName, name == names.end() ? std::string{} : name->second);
    }
    // The sort must be stable: within one registered supplier, the lines keep the order set by the
    // first sort.
    sortStably(table.rows(), [](const WorkTable::Row& line) { return std::get<std::string>(line[supplierCode]); });
    return table;
}

// Works on copies of the headers and reuses two of their fields for the report, so the rows
// returned are for listing and not for writing back.
std::vector<Row> exitNotesByCarrier(const common::Station& station, Date first, Date last, const std::string& carrier) {
    const auto carriers = namesByCode(station, data::transp::table, data::transp::codigo, data::transp::nome);
    std::vector<Row> notes;
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (!inPeriod(header[notasaid::data], first, last)) continue;
        if (!carrier.empty() && header[notasaid::transp] != carrier) continue;
        Row copy = header;
        const auto name = carriers.find(header[notasaid::transp]);
        // An unregistered carrier leaves `obsc` as the note has it.
        if (name != carriers.end()) copy.set(notasaid::obsc, name->second);
        copy.set(notasaid::tot_dolar, weightOf(header[notasaid::pesol_esp]));
        notes.push_back(std::move(copy));
    }
    sortStably(notes, [](const Row& header) { return header.padded(notasaid::nota); });
    // The less important key is sorted first. This second sort keeps the number order inside each
    // carrier; swapped, the list would run by number with the carriers mixed.
    sortStably(notes, [](const Row& header) { return header.padded(notasaid::transp); });
    return notes;
}

namespace {

std::string period(Date first, Date last) {
    return "Período: " + first.toString() + " a " + last.toString();
}

/// `FORentr`
print::Report supplierLayout(const common::Station& station, Date first, Date last, const WorkTable& table) {
    using namespace supplierNoteLine;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Notas Fiscais de Entrada por Fornecedor",
                            period(first, last), station.day()}};
    // The cells passed to `add` below must follow the order of these columns, with the group's
    // text first.
    listing.group("Fornecedor").text("Nota", 6).text("Código", 13).text("Descrição", 32);
    listing.total("Quantidade", "9,999,999").number("Custo", "9,999,999.99").total("Total", "999,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        const std::string party =
            std::get<std::string>(line[supplierCode]) + " " + std::get<std::string>(line[supplierName]);
        // When the supplier has no registered name, trimming removes the space after the code.
        listing.add({trim(party), line[note], line[code], line[description], line[quantity], line[cost], line[total]});
    }
    return listing.report();
}

/// `TRANSP`
print::Report carrierLayout(const common::Station& station, Date first, Date last, const std::vector<Row>& notes) {
    print::Listing listing{{station.empresa()[data::empresa::nome], "Notas Fiscais de Saída por Transportadora",
                            period(first, last), station.day()}};
    listing.group("Transportadora").text("Pedido", 7).text("NF", 7).date("Data").text("Cliente", 30);
    listing.total("Peso Líquido", "9,999,999.999").total("Total", "999,999,999.99");
    for (const Row& header : notes) {
        const std::string carrier = trim(header[notasaid::transp]);
        // Notes without a carrier share one named group instead of a blank heading.
        const std::string group = carrier.empty() ? "Sem transportadora" : carrier + " " + trim(header[notasaid::obsc]);
        listing.add({group, header[notasaid::nota], header[notasaid::nf_fiscal], header[notasaid::data],
                     header[notasaid::nome], header[notasaid::tot_dolar], header[notasaid::total]});
    }
    return listing.report();
}

}  // namespace

void showEntryNotesBySupplier(common::Station& station) {
    struct Filters {
        Date first, last;
        std::string supplier, supplierName, toFile = "N";
    };
    const Filters defaults{station.day(), station.day()};
    // Declared before the screen, and so destroyed after it: the fields and the handlers refer to
    // these variables for as long as the screen exists.
    Filters filters = defaults;
    ReportScreen screen{station, "forentr", "Relatório Nota  Fiscal de Entrada por Fornecedor"};
    screen.fields().date("Data Inicial", filters.first);
    supplierField(screen, "Codigo Fornecedor", filters.supplier, filters.supplierName);
    letterField(screen.fields(), "Enviar Para Arquivo <S/N>", filters.toFile);
    // The final date is added last, so the other filters are already filled when leaving it runs
    // the report.
    screen.runsOnLeaving(screen.fields().date("Data Final", filters.last), forms::keys::anyKey);
    screen.report([&] {
        const WorkTable lines = entryNotesBySupplier(station, filters.first, filters.last, filters.supplier);
        preview(station, supplierLayout(station, filters.first, filters.last, lines));
    });
    // Puts both dates back to the station's day and blanks the supplier, through the same
    // variables the fields are bound to.
    screen.rearm([&] { filters = defaults; });
    screen.show();
}

void showExitNotesByCarrier(common::Station& station) {
    struct Filters {
        Date first, last;
        std::string carrier, carrierName, toFile = "N";
    };
    const Filters defaults{station.day(), station.day()};
    Filters filters = defaults;
    ReportScreen screen{station, "forfrete", "Relatório Nota  Fiscal de Saida por Transportadora"};
    screen.fields().date("Data Inicial", filters.first);
    auto& row = screen.fields().row();
    auto& carrier = row.masked("Transp.", filters.carrier, "999").keys(forms::keys::noArrows);
    lookups::lookupBeside(
        carrier, [&station] { return lookups::carrierList(station); }, data::transp::codigo);
    carrier.onLeave([&] {
        // The name is cleared before any check, so a blank or refused code never stays beside the
        // previous carrier's name.
        filters.carrierName.clear();
        // Blank is a valid answer and means all carriers.
        if (isBlank(filters.carrier)) return forms::Verdict::goOn();
        const auto found = station.open(data::transp::table).find(data::transp::byCodigo, filters.carrier);
        if (!found) return screen.form().refuse("Transportadora Invalida");
        filters.carrierName = found->get(data::transp::nome);
        return forms::Verdict::goOn();
    });
    // Takes part in the row only once a registered carrier has been found.
    row.display("", filters.carrierName, 30).visibleWhen([&filters] { return !filters.carrierName.empty(); });
    letterField(screen.fields(), "Enviar Para Arquivo <S/N>", filters.toFile);
    screen.runsOnLeaving(screen.fields().date("Data Final", filters.last), forms::keys::anyKey);
    screen.report([&] {
        const std::vector<Row> notes = exitNotesByCarrier(station, filters.first, filters.last, filters.carrier);
        preview(station, carrierLayout(station, filters.first, filters.last, notes));
    });
    screen.rearm([&] { filters = defaults; });
    screen.show();
}

}  // namespace orvak::reports
