/*
 * Builds and shows two reports on open receivables: totals for each payment type, and the titles
 * of one seller with customer, phone and the terms of the sale. Both queries read the titles
 * through titlesWhere with a list of conditions and fill a work table whose columns follow the
 * matching field enum. A layout turns that table into a listing, and the show functions tie form,
 * query, layout and preview together. The totals keep to the station's branch, while the seller's
 * list sets no branch condition. Titles are linked to their sale through the first characters of
 * the title number.
 */
#include "reports/titles/open_by_type_and_seller.h"

#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "data/tables/venda.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace cliente = data::cliente;
namespace notasaid = data::notasaid;
namespace receber = data::receber;
using forms::Verdict;
using tables::Row;

constexpr int termWidth = 3;
constexpr int termsShown = 5;
// A title number starts with the number of its sale: 0000101/2 belongs to 0000101.
constexpr std::size_t noteLength = 7;
constexpr std::size_t operationWidth = 3;

std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

/// The operation range compares texts as wide as the typed codes.
bool operationIn(const Row& title, const SellerFilters& filters) {
    // A blank first code switches the range off, whatever the last one holds.
    if (isBlank(filters.firstOperation)) return true;
    // This is text order, not numeric: "10" lies between "1" and "9". Padding all three codes to
    // one width makes a shorter code sort before the longer ones that begin with it.
    const std::string operation = padRight(title[receber::ope], operationWidth);
    return operation >= padRight(filters.firstOperation, operationWidth) &&
           operation <= padRight(filters.lastOperation, operationWidth);
}

// Indexes the seller's sale headers by padded number, so that each title finds its terms without
// another pass over the table. If a number occurs twice, the first header read is kept.
std::map<std::string, Row> notesOfSeller(const common::Station& station, const std::string& seller) {
    std::map<std::string, Row> notes;
    for (const Row& header : station.open(notasaid::table).rows()) {
        // Trailing blanks are dropped on both sides, so a padded code in the table still matches
        // the typed one.
        if (trimRight(header[notasaid::vendedor]) == trimRight(seller)) {
            notes.try_emplace(header.padded(notasaid::nota), header);
        }
    }
    return notes;
}

}  // namespace

WorkTable totalsBySpecies(const common::Station& station, Period due) {
    // Read once, before the loop over payment types, which then goes through this list for each
    // type.
    const std::vector<Row> open = titlesWhere(station, receber::table, {dueIn(due), isOpen(), ofBranch(station.emp())});
    WorkTable table{{textField("desc", 15), numberField("total", 12, 2)}};
    for (const Row& paymentType : station.open(data::tbpag::table).rows()) {
        const std::string code = paymentType.padded(data::tbpag::codigo);
        // Starts afresh for each type, so a type without open titles still gets a row, with zero.
        // Titles whose type is missing from the table are counted in no row.
        Decimal sum;
        for (const Row& title : open) {
            // Both codes are compared in padded form, so "D" and "D " are the same type.
            if (title.padded(receber::tipo) == code) sum += title[receber::valor];
        }
        WorkTable::Row& line = table.append();
        table.store(line, speciesLine::desc, paymentType[data::tbpag::desc]);
        table.store(line, speciesLine::total, sum);
    }
    return table;
}

// Joins the sale's terms with slashes. Five terms of three characters and four slashes make 19
// characters, which fit the 20 of the prazo column; the trim removes only the blanks at the two
// ends, not those after a slash.
std::string termsOf(const Row& header) {
    std::vector<std::string> terms;
    // Terms are numbered from 1, and prazoN is indexed by that same number.
    for (int term = 1; term <= termsShown; ++term) {
        terms.push_back(formatFixed(header[notasaid::prazoN[term]], termWidth));
    }
    return trim(join(terms, "/"));
}

WorkTable openTitlesOfSeller(const common::Station& station, const SellerFilters& filters) {
    std::vector<Row> titles =
        titlesWhere(station, receber::table,
                    {fieldIs(receber::vend, filters.seller, false), isOpen(), dueIn(filters.due),
                     typeBegins(filters.type), [&filters](const Row& title) { return operationIn(title, filters); }});
    // The rows are appended in this order and not sorted again, so the report comes out by due
    // date.
    sortStably(titles, [](const Row& title) { return sortable(title[receber::dt_venc]); });

    const std::map<std::string, Row> notes = notesOfSeller(station, filters.seller);
    const auto customers = rowsByCode(station, cliente::table, cliente::codigo);
    const auto sellers = rowsByCode(station, data::venda::table, data::venda::numero);
    // This row and the next replace a customer or seller that is not found: the title stays in the
    // list with those cells blank.
    const Row noCustomer{cliente::table};
    const Row noSeller{data::venda::table};
    using namespace sellerLine;
    // The columns must stay in the order of the sellerLine fields, because every store below
    // addresses them by position.
    WorkTable table{{textField("codigo", 7), textField("nm_cli", 19), dateField("dt_emissao"), textField("numero", 11),
                     numberField("valor", 11, 2), dateField("dt_venc"), textField("vend", 3), textField("pedido", 7),
                     textField("banco", 5), textField("cheque", 12), textField("nomevend", 20), textField("tipo", 1),
                     textField("fone", 18), textField("nfanta", 10), textField("prazo", 20)}};
    for (const Row& title : titles) {
        const Row& customer = rowOf(customers, title[receber::codigo], noCustomer);
        // Cut and padded to the width of the map's keys: "0000101/2" looks up "0000101".
        const auto note = notes.find(padRight(left(title[receber::numero], noteLength), noteLength));
        WorkTable::Row& line = table.append();
        table.store(line, codigo, title[receber::codigo]);
        table.store(line, nm_cli, customer[cliente::nm_cli]);
        table.store(line, dt_emissao, title[receber::dt_emissao]);
        table.store(line, numero, title[receber::numero]);
        table.store(line, valor, title[receber::valor]);
        table.store(line, dt_venc, title[receber::dt_venc]);
        table.store(line, vend, title[receber::vend]);
        table.store(line, banco, title[receber::banco]);
        table.store(line, cheque, title[receber::cheque]);
        table.store(line, nomevend, rowOf(sellers, title[receber::vend], noSeller)[data::venda::nome]);
        table.store(line, tipo, title[receber::tipo]);
        table.store(line, fone, customer[cliente::fone_cli]);
        table.store(line, nfanta, customer[cliente::j_fantasia]);
        // Without a sale header of this seller, the cell shows the four slashes of five empty
        // terms. That covers titles posted without a sale and those whose sale is under another
        // seller.
        table.store(line, prazo, note == notes.end() ? std::string{"////"} : termsOf(note->second));
    }
    return table;
}

namespace {

std::string company(const common::Station& station) {
    return station.empresa()[data::empresa::nome];
}

std::string period(Period due) {
    return "Vencimento de " + due.first.toString() + " a " + due.last.toString();
}

/// `relesp`
print::Report speciesLayout(const common::Station& station, Period due, const WorkTable& table) {
    print::Listing listing{{company(station), "Totais por Espécie", period(due), station.day()}};
    listing.text("Espécie", 20).total("Total", "999,999,999.99");
    for (const WorkTable::Row& line : table.rows()) listing.add({line[speciesLine::desc], line[speciesLine::total]});
    return listing.report();
}

/// `relvend`: with `relv` "S", the terms of each sale beside its title.
print::Report sellerLayout(const common::Station& station, const SellerFilters& filters, const WorkTable& table) {
    using namespace sellerLine;
    const std::string title =
        "Títulos a Vencer/Vencidos do Vendedor " + trim(filters.seller + " " + filters.sellerName);
    // Its dates, the print's own too, show two-digit years.
    const std::string due = "Vencimento de " + filters.due.first.shortText() + " a " + filters.due.last.shortText();
    print::Listing listing{{company(station), title, due, station.day(), true}};
    listing.date("Vencto").date("Emissão").text("Número", 11).text("Cliente", 27).text("Fantasia", 10);
    listing.text("Fone", 14).text("Tp", 2);
    // Decides both the column and the cell. The two tests have to agree, or the values after it
    // would land under the wrong headings.
    const bool byTerms = filters.byTerms == "S";
    if (byTerms) listing.text("Prazo", 20);
    listing.total("Valor", "99,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        std::vector<print::Value> values{
            line[dt_venc], line[dt_emissao], line[numero], trim(text(line, codigo) + " " + text(line, nm_cli)),
            line[nfanta],  line[fone],       line[tipo]};
        if (byTerms) values.push_back(line[prazo]);
        // Added last, after the optional terms, because the value is the rightmost column in
        // either form.
        values.push_back(line[valor]);
        listing.add(std::move(values));
    }
    return listing.report();
}

}  // namespace

void showTotalsBySpecies(common::Station& station) {
    const Date day = station.day();
    Period due{day, day};
    ReportScreen screen{station, "relesp", "Totais por Especie"};
    screen.fields().date("Data Inicial", due.first);
    // Leaving the second date runs the report, so no further field may follow it.
    screen.runsOnLeaving(screen.fields().date("Data Final", due.last), forms::keys::anyKey);
    screen.report([&] { preview(station, speciesLayout(station, due, totalsBySpecies(station, due))); });
    // Puts both dates back to the day read when the screen was opened. Assigning to the same
    // object keeps the fields and the report callback working on it.
    screen.rearm([&] { due = {day, day}; });
    screen.show();
}

void showOpenTitlesOfSeller(common::Station& station) {
    const Date day = station.day();
    SellerFilters filters{{day, day}};
    ReportScreen screen{station, "avenven", "Relatório de Titulos a Vencer/Vencido  por Vendedor"};
    screen.fields().date("Vencimento Inicial", filters.due.first);
    screen.fields().date("Vencimento final", filters.due.last);
    // Takes the code and the name together; the name serves only for the report's title, the code
    // selects the titles.
    sellerField(screen, "Vendedor", filters.seller, filters.sellerName, false);
    screen.fields().text("Oper. Inicial", filters.firstOperation, 3);
    screen.fields().text("Oper. Final", filters.lastOperation, 3);
    // Only a capital S or N lets the user move on. The layout tests for "S" alone, so "N" prints
    // the list without terms.
    letterField(screen.fields(), "Rel. Por Prazo", filters.byTerms).onLeave([&] {
        if (filters.byTerms == "S" || filters.byTerms == "N") return Verdict::goOn();
        return screen.form().refuse("Favor Digitar <S> ou <N>");
    });
    // Placed last, as on the billing screens, where leaving this field starts the report.
    paymentTypeField(screen, filters.type);
    screen.report([&] { preview(station, sellerLayout(station, filters, openTitlesOfSeller(station, filters))); });
    // After a run, everything but the choice of terms returns to its default: dates, seller,
    // operations and type.
    screen.rearm([&] {
        SellerFilters kept{{day, day}};
        kept.byTerms = filters.byTerms;
        filters = kept;
    });
    screen.show();
}

}  // namespace orvak::reports
