/*
 * Runs the receivables screens and lays out their work tables as printed reports. Each show
 * function starts from default filters, adds the input fields, registers a report step and a rearm
 * step, and calls show last. The report step queries with the filters as they then stand, builds a
 * print::Listing and sends it to the preview or an HTML page; the rearm step resets the filters
 * for the next run. These steps capture the local filters by reference, so the filters must live
 * until show returns.
 */
#include "data/tables/empresa.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/titles/receivables.h"

namespace orvak::reports {
namespace {

using forms::Verdict;

constexpr std::string_view moneyPicture = "99,999,999.99";

std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

// The outer trim removes the separating blank when one part is missing: code 0000009 without a
// name gives "0000009", with no trailing space.
std::string joined(const std::string& code, const std::string& name) {
    return trim(trim(code) + " " + trim(name));
}

std::string company(const common::Station& station) {
    return station.empresa()[data::empresa::nome];
}

std::string dueHeading(const DueFilters& filters, bool twoDigitYears = false) {
    // Returns before the dates because a delivery list is selected without regard to them; list
    // 0000777 is headed "Romaneio 0000777".
    if (!isBlank(filters.romaneio)) return "Romaneio " + trim(filters.romaneio);
    const auto shown = [twoDigitYears](Date day) { return twoDigitYears ? day.shortText() : day.toString(); };
    std::string heading = "Vencimento de " + shown(filters.due.first) + " a " + shown(filters.due.last);
    if (!isBlank(filters.type)) heading += ", tipo " + trim(filters.type);
    return heading;
}

// These closing figures come from DueTitles, not from the printed lines. The second can exceed the
// total of the Valor column, since it also counts paid titles and those of the excluded operation.
void concludeDue(print::Listing& listing, const DueTitles& titles) {
    listing.conclude("Contas a pagar no período", titles.payables);
    listing.conclude("Títulos do período, pagos e em aberto", titles.allOfPeriod);
}

/// `relvenc` and, for cheques, `relvcheq`: the titles by due date.
print::Report byDueDate(const common::Station& station, const DueFilters& filters, const DueTitles& titles,
                        bool cheques, bool twoDigitYears = false) {
    using namespace dueLine;
    const std::string title = cheques ? "Cheques a Vencer/Vencidos" : "Títulos a Vencer/Vencidos";
    // The year flag goes both to the heading and to the listing, so that the period in the heading
    // and the printed dates agree.
    print::Listing listing{{company(station), title, dueHeading(filters, twoDigitYears), station.day(), twoDigitYears}};
    listing.date("Vencto").date("Emissão").text("Número", 11).text("Cliente", 34).text("Fone", 14);
    // Columns and values are matched by position, so this condition must be the same as the one
    // that adds banco and cheque below: ten values per line for cheques, eight otherwise.
    if (cheques) listing.text("Banco", 5).text("Cheque", 12);
    listing.text("Vend", 4).text("Tp", 2).total("Valor", std::string{moneyPicture});
    for (const WorkTable::Row& line : titles.table.rows()) {
        std::vector<print::Value> values{line[dt_venc], line[dt_emissao], line[numero],
                                         joined(text(line, codigo), text(line, nm_cli)), line[fone]};
        if (cheques) {
            values.push_back(line[banco]);
            values.push_back(line[cheque]);
        }
        values.insert(values.end(), {line[vend], line[tipo], line[valor]});
        listing.add(std::move(values));
    }
    concludeDue(listing, titles);
    return listing.report();
}

/// `relvencli`: the titles under their customer.
print::Report byCustomer(const common::Station& station, const DueFilters& filters, const DueTitles& titles) {
    using namespace dueLine;
    print::Listing listing{
        {company(station), "Títulos a Vencer/Vencidos por Cliente", dueHeading(filters), station.day()}};
    // Grouping relies on the order of the lines: for layout 2, dueTitles sorts them by customer
    // code, which keeps a customer's titles together.
    listing.group("Cliente").date("Vencto").date("Emissão").text("Número", 11).text("Fone", 14);
    listing.text("Vendedor", 20).text("Tp", 2).total("Valor", std::string{moneyPicture});
    for (const WorkTable::Row& line : titles.table.rows()) {
        // The group text includes the code, so two customers of the same name remain separate
        // groups.
        listing.add({joined(text(line, codigo), text(line, nm_cli)), line[dt_venc], line[dt_emissao], line[numero],
                     line[fone], joined(text(line, vend), text(line, nomevend)), line[tipo], line[valor]});
    }
    concludeDue(listing, titles);
    return listing.report();
}

/// `relvencp`: the titles under their seller, with the customer's place and the payment type's name.
print::Report bySeller(const common::Station& station, const DueFilters& filters, const DueTitles& titles) {
    using namespace dueLine;
    // Its dates, the print's own too, show two-digit years.
    print::Listing listing{{company(station), "Títulos a Vencer/Vencidos por Representante", dueHeading(filters, true),
                            station.day(), true}};
    // The lines arrive sorted by seller code first, which keeps each seller's titles together
    // under the group.
    listing.group("Representante").text("Cliente", 30).text("Cidade", 23).date("Vencto").text("Número", 11);
    listing.text("Forma Pag.", 15).text("Observação", 30).total("Valor", std::string{moneyPicture});
    for (const WorkTable::Row& line : titles.table.rows()) {
        // Titles without a seller code share one named group, which comes first because blanks
        // sort before digits. A code missing from the seller table is shown alone, without a name.
        const std::string seller =
            isBlank(text(line, vend)) ? "Sem representante" : joined(text(line, vend), text(line, nomevend));
        // cid_cli, uf_cli, formapag and XOBS exist only in the table from dueTitlesBySeller; a
        // table from dueTitles ends before their indexes.
        listing.add({seller, joined(text(line, codigo), text(line, nm_cli)),
                     joined(text(line, cid_cli), text(line, uf_cli)), line[dt_venc], line[numero], line[formapag],
                     line[XOBS], line[valor]});
    }
    concludeDue(listing, titles);
    return listing.report();
}

/// `relvenc1`: what was received, by payment date.
print::Report received(const common::Station& station, const ReceivedFilters& filters, const WorkTable& table) {
    using namespace receivedLine;
    const std::string period = "Pagamento de " + filters.paid.first.toString() + " a " + filters.paid.last.toString();
    print::Listing listing{{company(station), "Títulos Recebidos no Período", period, station.day()}};
    listing.date("Pago em").date("Vencto").date("Emissão").text("Número", 11).text("Cliente", 34);
    // Totals what was received, not the face value: payments of 50.05 and 41.50 add up to 91.55.
    listing.text("Vendedor", 20).text("Tp", 2).total("Recebido", std::string{moneyPicture});
    for (const WorkTable::Row& line : table.rows()) {
        // The indexes here are those of receivedLine; from nomevend on they differ from dueLine,
        // although the names are the same.
        listing.add({line[dtpago], line[dt_venc], line[dt_emissao], line[numero],
                     joined(text(line, codigo), text(line, nm_cli)), joined(text(line, vend), text(line, nomevend)),
                     line[tipo], line[valor]});
    }
    return listing.report();
}

/// The fields that `avencer` and `avenrep` share, up to the layout.
void addDueFields(ReportScreen& screen, DueFilters& filters) {
    // Fields are passed in the order they are added, so moving one changes the keystrokes a run
    // needs. The caller adds its own fields after these.
    forms::Panel& fields = screen.fields();
    fields.date("Emissão Inicial", filters.issued.first);
    fields.date("Emissão Final", filters.issued.last);
    fields.date("Vencimento Inicial", filters.due.first);
    fields.date("Vencimento final", filters.due.last);
    customerField(screen, "Cliente", filters.customer);
    sellerField(screen, "Vendedor", filters.seller, filters.sellerName);
    fields.text("Romaneio", filters.romaneio, 7);
    letterField(fields, "Enviar  P/  Arquivo  H-Html", filters.toHtml);
    letterField(fields, "Por  Nota Fiscal", filters.withNote);
    // The label ends in a blank, and the screen tests look the field up by that exact text.
    fields.masked("Exceto Operacao ", filters.exceptOperation, "99");
}

// Judges the filter, not the titles: "C" and "CH" choose the cheque columns, while a blank filter
// does not, even if cheques are among the titles listed.
bool cheques(const std::string& type) {
    return trim(type).starts_with("C");
}

}  // namespace

void showDueTitles(common::Station& station) {
    DueFilters filters = dueDefaults(station.day());
    ReportScreen screen{station, "avencer", "Relatório de Titulos a Vencer/Vencido  por Periodo "};
    addDueFields(screen, filters);
    screen.fields().text("Layout <1-2>", filters.layout, 1).onLeave([&] {
        // Anything but "1" or "2", a blank included, is refused, so the report step can treat what
        // is not "2" as layout 1.
        if (filters.layout == "1" || filters.layout == "2") return Verdict::goOn();
        return screen.form().refuse("Layout  inválido");
    });
    paymentTypeField(screen, filters.type);
    screen.report([&] {
        const DueTitles titles = dueTitles(station, filters);
        os::Path folder = station.folders().company;
        // Checked before the layout, so "H" with layout 2 still gives the due-date report. This
        // matches dueTitles, which leaves out the customer order in that case.
        if (filters.toHtml == "H") {
            showHtml(station, byDueDate(station, filters, titles, cheques(filters.type)));
        } else if (filters.layout == "2") {
            preview(station, byCustomer(station, filters, titles));
            folder = station.folders().network;  // where the by-customer run has always left its spreadsheet
        } else {
            preview(station, byDueDate(station, filters, titles, cheques(filters.type)));
        }
        // Reached from each of the three branches, so an HTML run leaves a spreadsheet as well.
        // Its rows follow the order of the table just printed.
        saveSpreadsheet(station, folder / dueSpreadsheetName(station.day()),
                        titles.table.printRows(dueSpreadsheetColumns()));
    });
    // Asks the station for the day again, so the default dates follow it if it has changed since
    // the screen opened.
    screen.rearm([&] { filters = dueAfterRun(filters, station.day()); });
    screen.show();
}

void showDueTitlesBySeller(common::Station& station) {
    DueFilters filters = dueDefaults(station.day());
    ReportScreen screen{station, "avenrep", "Relatório de Titulos a Vencer/Vencido   por  representante/periodo "};
    addDueFields(screen, filters);
    paymentTypeField(screen, filters.type, 2);
    screen.report([&] {
        const DueTitles titles = dueTitlesBySeller(station, filters);
        if (filters.toHtml == "H") {
            // The page is not grouped by seller, yet its lines keep the order of
            // dueTitlesBySeller: seller, customer name, due date.
            showHtml(station, byDueDate(station, filters, titles, cheques(filters.type), true));
        } else {
            preview(station, bySeller(station, filters, titles));
        }
    });
    screen.rearm([&] { filters = dueAfterRun(filters, station.day()); });
    screen.show();
}

void showReceivedTitles(common::Station& station) {
    // Read once at opening: the period returns to this same day after each run.
    const Date day = station.day();
    ReceivedFilters filters{{day, day}};
    ReportScreen screen{station, "avencer1", "Relatório de Titulos  Recebidos  por Periodo "};
    // Both dates go into filters.paid, so they bound the day of payment, whatever the title's due
    // date.
    screen.fields().date("Vencimento Inicial", filters.paid.first);
    screen.fields().date("Venciemnto final", filters.paid.last);
    sellerField(screen, "Vendedor", filters.seller, filters.sellerName);
    letterField(screen.fields(), "Impressao de Relatorio em  HTML ?", filters.html);
    paymentTypeField(screen, filters.type);
    screen.report([&] {
        // The report is built before the output is chosen, so preview and HTML page show the same
        // content.
        const print::Report report = received(station, filters, receivedTitles(station, filters));
        if (filters.html == "N") {
            preview(station, report);
        } else {
            showHtml(station, report);
        }
    });
    // Only the HTML choice outlives a run. The type, last in the struct and not given here,
    // becomes empty.
    screen.rearm([&] { filters = {{day, day}, {}, {}, filters.html}; });
    screen.show();
}

}  // namespace orvak::reports
