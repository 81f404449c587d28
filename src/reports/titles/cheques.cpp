/*
 * Lists customers' cheques by due date and prints them. The query takes the cheques due in the
 * period, drops those that the chosen letter or a zero value rules out, joins each to its customer
 * and sorts the finished rows. The screen collects the filters, runs the query when its last field
 * is left, and passes the resulting table to the layout for the preview. The same letter drives
 * both the selection and the word in the heading, so the two places have to agree.
 */
#include "reports/titles/cheques.h"

#include "data/tables/cheque.h"
#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace cheque = data::cheque;
namespace cliente = data::cliente;
using tables::Row;

// An uncleared cheque counts as overdue from its due day itself: one due on the 10th is listed
// under "V" when the day is the 10th. Any letter other than "V" and "R" lets every cheque through.
bool listed(const Row& received, const ChequeFilters& filters, Date day) {
    if (filters.which == "V") return received.get(cheque::dt_pag).empty() && received.get(cheque::dt_venc) <= day;
    if (filters.which == "R") return !received.get(cheque::dt_pag).empty();
    return true;
}

std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

}  // namespace

WorkTable chequesDue(const common::Station& station, const ChequeFilters& filters) {
    // No branch condition is given, so cheques of other branches are included.
    std::vector<Row> cheques =
        titlesWhere(station, cheque::table,
                    {dueIn(filters.due), fieldIs(cheque::codigo, filters.customer),
                     [](const Row& received) { return !received.get(cheque::dt_emissao).empty(); }});
    // This order matters only between rows that tie on the whole key of the final sort below.
    sortStably(cheques, [](const Row& received) { return sortable(received[cheque::dt_emissao]); });

    const auto customers = rowsByCode(station, cliente::table, cliente::codigo);
    // Stands in for a customer code that is not found, leaving name and phone blank while the
    // cheque stays in the list. It must live as long as the loop, which holds references to it.
    const Row noCustomer{cliente::table};
    using namespace chequeLine;
    // The columns have to keep the order of chequeLine::Field, since cells are stored and read by
    // those positions. Numbers are held in 11 characters, so CH0000000001 and CH0000000002 both
    // become CH000000000.
    WorkTable table{{textField("codigo", 7), textField("nm_cli", 30), dateField("dt_emissao"), textField("numero", 11),
                     numberField("valor", 11, 2), dateField("dtvenc"), textField("vend", 3), textField("pedido", 7),
                     textField("banco", 5), textField("nomevend", 20), textField("tipo", 1), textField("fone", 18),
                     dateField("dtpago"), textField("HISTORICO", 40)}};
    for (const Row& received : cheques) {
        if (!listed(received, filters, station.day()) || received.get(cheque::valor) == 0) continue;
        const Row& customer = rowOf(customers, received[cheque::codigo], noCustomer);
        WorkTable::Row& line = table.append();
        table.store(line, codigo, received[cheque::codigo]);
        table.store(line, nm_cli, customer[cliente::nm_cli]);
        table.store(line, dt_emissao, received[cheque::dt_emissao]);
        table.store(line, numero, received[cheque::cheque]);
        table.store(line, valor, received[cheque::valor]);
        table.store(line, dtvenc, received[cheque::dt_venc]);
        table.store(line, banco, received[cheque::banco]);
        table.store(line, tipo, received[cheque::tipo]);
        table.store(line, fone, customer[cliente::fone_cli]);
        table.store(line, dtpago, received[cheque::dt_pag]);
        table.store(line, HISTORICO, received[cheque::historico]);
    }
    // Name and number are padded to their column widths so that the joined text compares part by
    // part; otherwise a short name would run into the number and upset the order. The due date
    // leads, so a cheque of the 10th comes before one of the 11th whatever the names.
    sortStably(table.rows(), [](const WorkTable::Row& line) {
        return sortable(std::get<Date>(line[dtvenc])) + padRight(text(line, nm_cli), 30) +
               padRight(text(line, numero), 11);
    });
    return table;
}

namespace {

/// `CHEQUE`
print::Report chequeLayout(const common::Station& station, const ChequeFilters& filters, const WorkTable& table) {
    using namespace chequeLine;
    const std::string which = filters.which == "V" ? "Vencidos" : filters.which == "R" ? "Recebidos" : "Todos";
    const std::string heading =
        "Vencimento de " + filters.due.first.toString() + " a " + filters.due.last.toString() + ", " + which;
    print::Listing listing{{station.empresa()[data::empresa::nome], "Relatório de Cheques", heading, station.day()}};
    // The cells added below are matched to these columns by position.
    listing.date("Vencto").date("Emissão").text("Cheque", 11).text("Banco", 5).text("Cliente", 34);
    listing.text("Fone", 14).date("Compensado").text("Histórico", 30).total("Valor", "99,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        listing.add({line[dtvenc], line[dt_emissao], line[numero], line[banco],
                     trim(text(line, codigo) + " " + text(line, nm_cli)), line[fone], line[dtpago], line[HISTORICO],
                     line[valor]});
    }
    return listing.report();
}

}  // namespace

void showCheques(common::Station& station) {
    ChequeFilters filters{{station.day(), station.day()}};
    ReportScreen screen{station, "cheque1", "Relatório de  cheque"};
    screen.fields().date("Vencimento Inicial", filters.due.first);
    letterField(screen.fields(), "<V>Vencido <R>Recebido <T>Todos", filters.which);
    customerField(screen, "Cliente", filters.customer);
    // The end of the period is asked last, after letter and customer, because leaving this field
    // is what runs the report.
    screen.runsOnLeaving(screen.fields().date("Vencimento final", filters.due.last), upOrLeftGoBack);
    screen.report([&] { preview(station, chequeLayout(station, filters, chequesDue(station, filters))); });
    screen.show();
}

}  // namespace orvak::reports
