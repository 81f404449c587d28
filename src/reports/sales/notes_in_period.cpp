/*
 * Lists the sale headers that carry a fiscal document number and hands the list to a spreadsheet
 * or a printed layout. notesInPeriod filters and sorts the headers, joins each to its net quantity
 * from one pass over the items, and fills a WorkTable. showNotesInPeriod builds that table when
 * the report runs, then sorts it by document for the spreadsheet or by model for the preview. The
 * columns are addressed by the noteLine positions throughout, so the enum and the table's field
 * list must stay in the same order.
 */
#include "reports/sales/notes_in_period.h"

#include "data/tables/empresa.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace notasaid = data::notasaid;
namespace saida = data::saida;
using tables::Row;

// The coupon is read as a number, so "000000" counts as none, while the other two fields need only
// be filled.
bool hasDocument(const Row& header) {
    return !isBlank(header[notasaid::nf_fiscal]) || leadingInteger(header[notasaid::cupomf]) != 0 ||
           !isBlank(header[notasaid::nnfce]);
}

// An empty type keeps every header, since any text starts with an empty one, and "C" also keeps
// "CH". Both end days belong to the period, and a blank customer means all of them.
bool kept(const Row& header, const NoteFilters& filters) {
    if (!header.get(notasaid::tipo1).starts_with(trimRight(filters.type))) return false;
    const Date day = header[notasaid::data];
    if (day < filters.first || day > filters.last) return false;
    if (!isBlank(filters.customer) && trimRight(header[notasaid::cliente]) != trimRight(filters.customer)) return false;
    return hasDocument(header);
}

/// The items of each note and customer, sold less returned.
std::map<std::string, Decimal> netQuantities(const common::Station& station) {
    // Both parts of the key are padded to their field widths, so a number and a customer cannot
    // run together into another pair's key. notesInPeriod must look up with the same padding.
    std::map<std::string, Decimal> quantities;
    for (const Row& item : station.open(saida::table).rows()) {
        const std::string kind = item[saida::tipo_c_d];
        // Other kinds are skipped before the map is touched, so they leave no entry. With 5 sold
        // and 2 returned the entry ends at 3.
        if (kind != "C" && kind != "D") continue;
        Decimal& quantity = quantities[item.padded(saida::nota) + item.padded(saida::cliente)];
        quantity += kind == "C" ? item[saida::quantidade] : -item[saida::quantidade];
    }
    return quantities;
}

// Takes the first filled field in this order, so a header with both an NF-e and an NFC-e number
// shows the NF-e.
std::string documentOf(const Row& header) {
    if (!isBlank(header[notasaid::nf_fiscal])) return header[notasaid::nf_fiscal];
    if (!isBlank(header[notasaid::cupomf])) return header[notasaid::cupomf];
    return header[notasaid::nnfce];
}

std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

}  // namespace

WorkTable notesInPeriod(const common::Station& station, const NoteFilters& filters) {
    std::vector<Row> headers;
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (kept(header, filters)) headers.push_back(header);
    }
    // The order set here also survives inside each model of the layout, because the later sort by
    // model is stable.
    sortStably(headers, [](const Row& header) { return header.padded(notasaid::nota); });
    const auto quantities = netQuantities(station);
    using namespace noteLine;
    // Field positions here are the noteLine values used by store below: a column added in the
    // middle must be added to the enum at the same place.
    WorkTable table{{textField("CODIGO", 7), textField("CLIENTE", 30), dateField("DT_EMISSAO"), textField("NUMERO", 11),
                     numberField("VALOR", 11, 2), textField("VEND", 3), textField("NFCE_NFE", 9),
                     numberField("QUANTIDADE", 11, 3), textField("TIPO", 1), textField("MODELO", 2),
                     textField("AUT", 3)}};
    for (const Row& header : headers) {
        // A sale with a coupon alone leaves NUMERO empty.
        const bool numbered = !isBlank(header[notasaid::nf_fiscal]) || !isBlank(header[notasaid::nnfce]);
        const auto quantity = quantities.find(header.padded(notasaid::nota) + header.padded(notasaid::cliente));
        WorkTable::Row& line = table.append();
        table.store(line, CODIGO, header[notasaid::cliente]);
        table.store(line, CLIENTE, trim(header[notasaid::nome]));
        table.store(line, DT_EMISSAO, header[notasaid::data]);
        table.store(line, NUMERO, numbered ? header.get(notasaid::nota) : std::string{});
        table.store(line, VALOR, header[notasaid::total]);
        table.store(line, VEND, header[notasaid::vendedor]);
        table.store(line, NFCE_NFE, documentOf(header));
        // A header whose number and customer match no item gets zero and is still listed.
        table.store(line, QUANTIDADE, quantity == quantities.end() ? Decimal{} : quantity->second);
        table.store(line, TIPO, header[notasaid::tipo1]);
        table.store(line, MODELO, header[notasaid::modelo]);
        table.store(line, AUT, isBlank(header[notasaid::nprot]) ? "NAO" : "SIM");
    }
    return table;
}

namespace {

/// `notas.frx`: the documents under their model.
print::Report layout(const common::Station& station, const NoteFilters& filters, const WorkTable& table) {
    using namespace noteLine;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Notas no Período",
                            "De " + filters.first.toString() + " a " + filters.last.toString(), station.day()}};
    // The columns are declared in the order in which listing.add passes its values below, starting
    // with the group's heading.
    listing.group("Modelo").text("Documento", 9).text("Pedido", 7).date("Emissão").text("Cliente", 36);
    listing.text("Vend", 4).text("Tp", 2).text("Aut.", 4).total("Quantidade", "9,999,999.999");
    listing.total("Valor", "99,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        // The heading names the group, so headers without a model gather under one title.
        const std::string model = isBlank(text(line, MODELO)) ? "Sem modelo" : "Modelo " + text(line, MODELO);
        listing.add({model, line[NFCE_NFE], line[NUMERO], line[DT_EMISSAO],
                     trim(text(line, CODIGO) + " " + text(line, CLIENTE)), line[VEND], line[TIPO], line[AUT],
                     line[QUANTIDADE], line[VALOR]});
    }
    return listing.report();
}

}  // namespace

void showNotesInPeriod(common::Station& station) {
    NoteFilters filters{station.day(), station.day()};
    ReportScreen screen{station, "notas", "Notas  no Periodo"};
    screen.fields().date("Emissão Inicial", filters.first);
    screen.fields().date("Emissão final", filters.last);
    customerField(screen, "Cliente", filters.customer);
    paymentTypeField(screen, filters.type);
    // The callback captures the local filters by reference, so it reads the dates and choices as
    // they stand when the report runs, not when it is registered.
    screen.report([&] {
        WorkTable table = notesInPeriod(station, filters);
        // The copy is sorted for the spreadsheet, which leaves the table in number order for the
        // sort by model.
        WorkTable byDocument = table;
        sortStably(byDocument.rows(), [](const WorkTable::Row& line) { return text(line, noteLine::NFCE_NFE); });
        // The proposed answer is no, which leads to the preview. A yes returns early, so one run
        // gives one of the two outputs.
        if (station.ask("Confirma Gerar Arquivo para EXCEL?" + spaces(38), common::Proposed::no)) {
            openSpreadsheet(station, "notas.xls", byDocument.printRows());
            return;
        }
        sortStably(table.rows(), [](const WorkTable::Row& line) { return text(line, noteLine::MODELO); });
        preview(station, layout(station, filters, table));
    });
    screen.show();
}

}  // namespace orvak::reports
