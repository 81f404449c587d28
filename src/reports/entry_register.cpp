/*
 * Prints the register of purchase notes as paged text and sends it out as a PDF. notesOfPeriod
 * picks and sorts the notes; for each one detail writes a line through the pager, which repeats
 * the header, and add puts its values into the totals printed at the end. The date kind chosen by
 * the user governs selection, order and totals alike. A station trait switches both detail and add
 * to the substitution form, so the two must be changed together.
 */
#include "reports/entry_register.h"

#include "common/stock/purchase_value.h"
#include "data/tables/empresa.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/line_writer.h"
#include "reports/frame/book_pager.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/frame/work_table.h"
#include "reports/profile_traits.h"

namespace orvak::reports {
namespace {

namespace nfiscal = data::nfiscal;
using tables::Row;

constexpr std::size_t supplierWidth = 15;
constexpr const char* money = " 999,999.99";
const std::string formFeed = "\f";

// The fiscal code alone makes a note freight; the CTRC text, the last column and the treatment in
// the totals follow from it.
bool isFreight(const Row& note) {
    return isOneOf(note[nfiscal::cd_fiscal], {"1353", "2353"});
}

/// The book prints its dates with two-digit years.
std::string shortDate(const Date& day) {
    // "10/03/2026" gives "10/03/" and "26", printed as 10/03/26.
    const std::string text = day.toString();
    return left(text, 6) + right(text, 2);
}

// Prefers the trade name, and falls back on the supplier's other name when the first three
// characters of the trade name are blank. An unknown supplier gives 15 blanks, so the values after
// it stay in their columns.
std::string supplierOf(const tables::Table& suppliers, const Row& note) {
    const auto supplier = suppliers.find(data::forneced::byCodigo, note[nfiscal::cod_fornec]);
    if (!supplier) return spaces(supplierWidth);
    const std::string tradeName = supplier->padded(data::forneced::nm_fant);
    if (!isBlank(left(tradeName, 3))) return padRight(tradeName, supplierWidth);
    return padRight(left(supplier->get(data::forneced::nm_for), supplierWidth), supplierWidth);
}

// Called by the pager with the number of the page it opens; 12 prints as 0012. The month is the
// user's own text and is not checked against the period.
void header(print::LineWriter& out, const common::Station& station, const EntryRegisterFilters& filters, int page) {
    const Row company = station.empresa();
    out.line(padRight(company[data::empresa::nome], 45), spaces(25), "(*) 1 - Operacoes com credito do imposto");
    out.line("INSC.ESTADUAL:", padRight(company[data::empresa::inscricao], 15), spaces(33),
             "    2 - Operacoes sem cred.ou nao trib. (ISENTAS)");
    out.line("CGC (MF) : ", padRight(company[data::empresa::cgc], 18), spaces(33),
             "    3 - Operacoes sem credito do imposto (OUTRAS)");
    out.line(padRight(filters.month, 10), "R E G I S T R O     D E    E N T R A D A S ", spaces(15), "Pagina - ",
             zeroPadded(page, 4));
    out.line(std::string(134, '*'));
    out.line("DOCUMENTO FISCAL", spaces(22), "CODIFIC.  -  V A L O R E S    F I S C A I S");
    out.line(std::string(17, '*'), spaces(21), std::string(43, '*'));
    out.line(spaces(38), std::string(8, '*'), spaces(10), std::string(25, '*'), spaces(12), std::string(27, '*'));
    out.line(
        "Entrada  Esp Ser  Numero     Emissao  Emit            Vl.Contabil  Cod Fisc Tipo  Base Cal.  Al  "
        "Imp.Cred",
        "     Outras");
}

// The rate is a percentage: a base of 1000 at 18 gives 180. The lines and the total both use this,
// so they cannot drift apart.
Decimal credited(const Row& note) {
    return note[nfiscal::basecal] * note[nfiscal::al] / 100;
}

// Running sums of the register, filled by add and printed once after the last note.
struct Totals {
    Decimal accounting, base, credit, others;
};

// Writes one line in one of two forms. The substitution form has vl_nf in the accounting column
// and the net value at the end, with no base, rate or credit, and takes the series from ser. The
// usual form has the net value in the accounting column and takes the series from serie.
void detail(BookPager& out, const Row& note, const std::string& supplier, bool substitution) {
    const Decimal net = common::purchaseNoteValue(note);
    const std::string number = note.padded(nfiscal::codigo);
    const std::string issued = shortDate(note[nfiscal::dt_emissao]);
    if (substitution) {
        out.line(shortDate(note[nfiscal::dtent]), " ", note.padded(nfiscal::esp), spaces(4), note.padded(nfiscal::ser),
                 spaces(3), number, " ", issued, " ", supplier, spaces(2), formatNumber(note[nfiscal::vl_nf], money),
                 spaces(6), note.padded(nfiscal::cd_fiscal), "ICMS", spaces(25), "SUBS. TRIBUTARIA   ",
                 formatNumber(net, money));
        return;
    }
    const bool freight = isFreight(note);
    // Freight prints a fixed kind and series instead of the note's own.
    const std::string kindAndSeries =
        freight ? "CTRC  UN  " : note.padded(nfiscal::esp) + spaces(4) + note.padded(nfiscal::serie) + " ";
    // The last column carries valoricms for freight; other notes print a zero there.
    out.line(shortDate(note[nfiscal::dtent]), " ", kindAndSeries, number, " ", issued, " ", supplier, spaces(2),
             formatNumber(net, money), spaces(6), note.padded(nfiscal::cd_fiscal), "ICMS", " ",
             formatNumber(note[nfiscal::basecal], money), spaces(2), formatNumber(note[nfiscal::al], " 99"), spaces(4),
             formatNumber(credited(note), "99999.99"), " ",
             formatNumber(freight ? note[nfiscal::valoricms] : Decimal{}, "9,999.99"));
}

// The order of the steps matters, since each return cuts off the sums below it.
void add(Totals& totals, const Row& note, const EntryRegisterFilters& filters, bool substitution) {
    const bool freight = isFreight(note);
    const Decimal net = common::purchaseNoteValue(note);
    // Stands before the freight return, so a freight note kept out of the other totals still
    // counts here: with valoricms 12 and freight "N", others grows by 12 and accounting stays as
    // it was.
    if (freight && !substitution) totals.others += note[nfiscal::valoricms];
    // Any value but "1" means the entry date, here as in notesOfPeriod.
    const bool byEmission = filters.dateKind == "1";
    // Freight enters the totals by entry date only, and there only when the user included it.
    if (freight && (byEmission || filters.freight != "S")) return;
    totals.accounting += net;
    // A substitution note has no base and no credit of its own. Its accounting value is totalled in both orders: a
    // total of nothing under the printed values would misstate the register.
    if (substitution) return;
    totals.base += note[nfiscal::basecal];
    totals.credit += credited(note);
}

// One dateOf serves both the period and the sort, so the notes come out in order of the same date
// that selected them.
std::vector<Row> notesOfPeriod(const common::Station& station, const EntryRegisterFilters& filters) {
    const bool byEmission = filters.dateKind == "1";
    const auto dateOf = [byEmission](const Row& note) {
        return byEmission ? note.get(nfiscal::dt_emissao) : note.get(nfiscal::dtent);
    };
    std::vector<Row> notes;
    for (const Row& note : station.open(nfiscal::table).rows()) {
        // Notes with a value of zero are skipped; both ends of the period are included.
        if (note[nfiscal::vl_nf] == 0 || dateOf(note) < filters.first || dateOf(note) > filters.last) continue;
        // An empty fiscal code takes every note, otherwise the code must be equal.
        if (!filters.fiscalCode.empty() && note[nfiscal::cd_fiscal] != filters.fiscalCode) continue;
        // A note with anything in obx stays out of the register.
        if (!isBlank(note[nfiscal::obx])) continue;
        notes.push_back(note);
    }
    // Notes of the same day keep their table order.
    sortStably(notes, [&](const Row& note) { return dateOf(note).ymd(); });
    return notes;
}

}  // namespace

// Lines and totals come from the same pass over the notes, so what is printed and what is summed
// rest on one selection. A period without notes still gets its total line, with zeros.
std::string entryRegisterText(const common::Station& station, const EntryRegisterFilters& filters) {
    const bool substitution = station.has(printsSubstitutionBook);
    const tables::Table suppliers = station.open(data::forneced::table);
    print::LineWriter out;
    // The pager writes into out and its callback refers to station and filters, so out has to be
    // declared before it.
    BookPager pages{out, filters.firstPage,
                    [&](print::LineWriter& top, int page) { header(top, station, filters, page); }};
    Totals totals;
    for (const Row& note : notesOfPeriod(station, filters)) {
        detail(pages, note, supplierOf(suppliers, note), substitution);
        add(totals, note, filters, substitution);
    }
    // From here the text goes straight to out, past the pager, so the totals do not go through its
    // page handling.
    out.emptyLines(2);
    out.line(spaces(40), "T O T A L ", spaces(3), formatNumber(totals.accounting, "99,999,999.99"), spaces(15),
             formatNumber(totals.base, money), spaces(4), formatNumber(totals.credit, money), " ",
             formatNumber(totals.others, money));
    out.line(" ");
    // Ends the last page.
    out.add(formFeed);
    return out.text();
}

void showEntryRegister(common::Station& station) {
    constexpr int monthBefore = 30;
    EntryRegisterFilters filters{.first = station.day() - monthBefore, .last = station.day()};
    ReportScreen screen{station, "regentr", "Registro de Entrada  X"};
    auto& fields = screen.fields();
    fields.date("Data Inicial", filters.first);
    fields.date("Data Final", filters.last);
    fields.integer("Numero  Inicial da Pag", filters.firstPage, 4);
    // "1" selects and sorts by emission; anything else goes by entry date.
    fields.text("1-Data Emissão   2-Data Entrada", filters.dateKind, 1);
    // Upper case is needed because add compares with "S"; a typed "s" would otherwise leave
    // freight out.
    fields.text("Incluir Frete", filters.freight, 1).upper();
    fields.masked("Código Fiscal  <Enter> p/ Todos", filters.fiscalCode, "9999");
    // The last field: leaving it with any key starts the report.
    screen.runsOnLeaving(fields.text("Mes/Ano de Referencia", filters.month, 10), forms::keys::anyKey);
    screen.report([&] {
        sendTextReport(station, entryRegisterText(station, filters),
                       {.pdfName = "REGENTR.PDF", .fontSize = 7, .wordPad = false, .notice = " GERANDO  REGENTR.PDF "});
    });
    screen.show();
}

}  // namespace orvak::reports
