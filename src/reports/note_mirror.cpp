/*
 * Shows a fiscal note again as a listing of its items, with the data of its medical billing in the
 * heading. The number typed on the screen is looked up among the sale headers; the header's own
 * sale number then leads to the items, and its customer code to the name. The same lookup serves
 * twice, once to accept or refuse the number and once to build what is printed. Nothing is kept
 * between the two, so each reads the tables afresh.
 */
#include "reports/note_mirror.h"

#include "data/tables/angi.h"
#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace notasaid = data::notasaid;
namespace saida = data::saida;
namespace angi = data::angi;
using tables::Row;

// The order of the columns has to agree with mirrorLine, by which fields are stored and read.
WorkTable emptyTable() {
    return WorkTable{{textField("notafisc", 7),    textField("nm_cli", 40),
                      textField("CODigo", 13),     textField("desc", 50),
                      textField("medico", 50),     textField("paciente", 50),
                      textField("hospital", 50),   numberField("quantidade", 12, 3),
                      numberField("valor", 12, 2), textField("unidade", 7),
                      textField("LOTE", 15),       textField("convenio", 50),
                      textField("ame", 12),        textField("codfor", 6),
                      textField("amb", 12),        textField("sh", 10),
                      dateField("datacir"),        textField("matricula", 17),
                      textField("crm", 6),         textField("gih", 12)}};
}

// A note without a billing record is no error and gives empty fields. The values are matched to
// the members of MedicalBilling by position, and a swap of two texts would still compile.
MedicalBilling billingOf(const common::Station& station, const std::string& fiscalNumber) {
    const auto found = station.open(angi::table).find(angi::byNotafisc, fiscalNumber);
    if (!found) return {};
    const Row& row = *found;
    return {row[angi::ame],       row[angi::codfor], row[angi::amb], row[angi::sh],
            row[angi::matricula], row[angi::crm],    row[angi::gih], row[angi::datacir]};
}

}  // namespace

// There are three outcomes: nothing for a number that no header has, a mirror without lines for a
// blank number, and otherwise a line for each item of the sale.
std::optional<NoteMirror> noteMirror(const common::Station& station, const std::string& fiscalNumber) {
    using namespace mirrorLine;
    std::optional<Row> header;
    if (!isBlank(fiscalNumber)) {
        header = station.open(notasaid::table).find(notasaid::byNfFiscal, fiscalNumber);
        if (!header) return std::nullopt;
    }
    // Built before the blank case is dealt with, so that a mirror without lines carries its
    // billing fields too.
    NoteMirror mirror{emptyTable(), billingOf(station, fiscalNumber)};
    if (!header || isBlank(header->get(notasaid::nf_fiscal))) return mirror;

    const std::map<std::string, Row> products = companyProducts(station);
    const auto customer =
        station.open(data::cliente::table).find(data::cliente::byCodigo, header->get(notasaid::cliente));
    std::vector<Row> items;
    // Looked up by the sale's number, which is not the fiscal number. Rows of every kind are
    // taken, returns included, unlike in the load reports.
    for (const Row& item : station.open(saida::table).matching(saida::byNota, header->get(notasaid::nota))) {
        items.push_back(item);
    }
    // The padded parts order the rows by customer, kind and code; rows equal in all three keep the
    // order in which they were read.
    sortStably(items, [](const Row& item) {
        return item.padded(saida::cliente) + item.padded(saida::tipo_c_d) + item.padded(saida::codigo);
    });
    WorkTable& table = mirror.lines;
    for (const Row& item : items) {
        const auto product = products.find(item[saida::codigo]);
        WorkTable::Row& line = table.append();
        table.store(line, mirrorLine::note, header->get(notasaid::nf_fiscal));
        table.store(line, customerName, customer ? customer->get(data::cliente::nm_cli) : std::string{});
        table.store(line, code, item[saida::codigo]);
        // Taken from the sale row and not from the product, so an item whose product is not found
        // keeps its description and loses only the unit.
        table.store(line, description, item[saida::desc]);
        table.store(line, mirrorLine::quantity, item[saida::quantidade]);
        // Worked out from price and quantity, so 2 at 30 give 60.00; the row's own total is not
        // read.
        table.store(line, mirrorLine::value, item[saida::unitario] * item[saida::quantidade]);
        table.store(line, mirrorLine::unit,
                    product == products.end() ? std::string{} : product->second.get(data::estoque::emb));
        table.store(line, mirrorLine::lot, item[saida::lote]);
    }
    return mirror;
}

namespace {

/// `PPL1`
print::Report layout(const common::Station& station, const std::string& number, const NoteMirror& mirror) {
    const MedicalBilling& billing = mirror.billing;
    // All lines carry the same customer, so the first one will do. The check for size comes first
    // because front needs at least one row; without a name the heading leaves that part out.
    const std::string customer = mirror.lines.size() == 0
                                     ? std::string{}
                                     : std::get<std::string>(mirror.lines.rows().front()[mirrorLine::customerName]);
    std::string heading = "Nota Fiscal " + trim(number) + (customer.empty() ? "" : "   Cliente: " + customer);
    heading += "   AME: " + billing.ame + "   Cód. Forn.: " + billing.codfor + "   AMB: " + billing.amb +
               "   SH: " + billing.sh + "   Cirurgia: " + billing.datacir.toString() +
               "   Matrícula: " + billing.matricula + "   CRM: " + billing.crm + "   GIH: " + billing.gih;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Espelho da Nota Fiscal", heading, station.day()}};
    listing.text("Código", 13).text("Descrição", 50).text("Unid.", 7).text("Lote", 15);
    listing.total("Quantidade", "9,999,999.999").total("Valor", "999,999,999.99");
    for (const WorkTable::Row& line : mirror.lines.rows()) {
        listing.add({line[mirrorLine::code], line[mirrorLine::description], line[mirrorLine::unit],
                     line[mirrorLine::lot], line[mirrorLine::quantity], line[mirrorLine::value]});
    }
    return listing.report();
}

}  // namespace

void showNoteMirror(common::Station& station) {
    std::string number;
    ReportScreen screen{station, "ppl1", "Espelho da nota fiscal"};
    auto& field = screen.fields().text("Nota Fiscal ", number, 7).upper();
    // Whichever key leaves the field, the number is checked first. An unknown one is refused with
    // the message, while a blank one passes, since noteMirror answers it with an empty mirror.
    screen.runsOnLeaving(field, forms::keys::anyKey, [&](forms::Key) {
        if (noteMirror(station, number)) return forms::Verdict::goOn();
        return screen.form().refuse("Nota fiscal invalida");
    });
    // The result is dereferenced without a test, relying on the check above having let the same
    // number through.
    screen.report([&] { preview(station, layout(station, number, *noteMirror(station, number))); });
    // Nothing is reset for the next run: the number stays as it was typed.
    screen.rearm([] {});
    screen.show();
}

}  // namespace orvak::reports
