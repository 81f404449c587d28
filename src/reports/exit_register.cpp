/*
 * Builds the book of outgoing notes as one text and offers it on screen and on paper. The rows of
 * the period are filtered and sorted first; then a single loop prints each through a BookPager,
 * which calls the header when a page starts, and adds it to the totals. The totals go straight to
 * the writer below the last line. The screen fills the filters, and its report action saves the
 * text, shows it and, if the user agrees, sends that same text to the printer.
 */
#include "reports/exit_register.h"

#include "data/tables/empresa.h"
#include "data/tables/notasaid.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/shell.h"
#include "platform/print/control_codes.h"
#include "reports/frame/book_pager.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/work_table.h"
#include "reports/profile_traits.h"

namespace orvak::reports {
namespace {

namespace notasaid = data::notasaid;
using tables::Row;

// Pictures are written with a comma for thousands and a point for decimals, but print the other
// way round: 18.70 comes out as 18,70.
constexpr const char* money = " 999,999.99";
constexpr const char* grandMoney = " 99,999,999.99";
/// The single tax rate of the small firms' regime, on the accounting total.
const Decimal singleTaxRate = "0.054"_d;
constexpr const char* printerPort = "LPT1";
/// 80 characters in all, as the question always was.
const std::string printQuestion = "Imprimir Registro de Saidas?" + spaces(38);

// Cuts the century out of a ten-character date: 04/03/2026 gives 04/03/ and 26, hence 04/03/26.
std::string shortDate(const Date& day) {
    const std::string text = day.toString();
    return left(text, 6) + right(text, 2);
}

// Writes directly to the LineWriter and not through the pager, so its ten lines do not count among
// the 42 of the page. The rules are 134 columns wide, which is why each page starts with the
// condensed control code. The substitution flag must be the one given to detail, or the last
// heading would not match the columns under it.
void header(print::LineWriter& out, const common::Station& station, const ExitRegisterFilters& filters, int page,
            bool substitution) {
    const Row company = station.empresa();
    out.line(print::control::condensed, padRight(company[data::empresa::nome], 45));
    out.line("INSC.ESTADUAL:", padRight(company[data::empresa::inscricao], 15));
    out.line("CGC (MF) : ", padRight(company[data::empresa::cgc], 18));
    out.line(padRight(filters.month, 10), spaces(5), "R E G I S T R O     D E    S A I D A S ", spaces(15), "Pagina - ",
             zeroPadded(page, 4));
    out.line(std::string(134, '-'));
    out.line("DOCUMENTO FISCAL          ", "I.C.M.S.  -  V A L O R E S    F I S C A I S");
    out.line(std::string(16, '-'), spaces(14), std::string(43, '-'));
    out.line(spaces(27), "CODIFIC.          ", "OP. COM DEBITO DO IMPOSTO          ", "OP. SEM DEBITO DO IMPOSTO ");
    out.line(spaces(27), std::string(8, '-'), spaces(10), std::string(25, '-'), spaces(16), std::string(26, '-'));
    out.line("Esp Ser  Numero  Emissao     Vl.Contabil  Cod Fisc   Base Calculo  Al  Imp.Debitado",
             substitution ? " Subst. Tribut.   O u t r a s   O b s e r v a c o e s"
                          : " Isent/nao Trib   O u t r a s   O b s e r v a c o e s");
}

// A base of 110 at 17 per cent gives 110 * 17 / 100 = 18,70. The detail lines and the total share
// this formula, so they cannot drift apart.
Decimal debited(const Row& note) {
    return note[notasaid::basecal] * note[notasaid::icm] / 100;
}

// Prints one row as exactly one line, which the pager's count relies on. The kind "NF" shows the
// note's number, and any other kind shows the coupon's.
void detail(BookPager& pages, const Row& note, bool substitution) {
    const bool isNote = note[notasaid::esp] == "NF";
    const std::string number = isNote ? note.padded(notasaid::nf_fiscal) : note.padded(notasaid::cupomf);
    const bool noTax = note.get(notasaid::cd_fiscal).starts_with("699");
    const std::string front = note.padded(notasaid::esp) + spaces(4) + note.padded(notasaid::serie) + spaces(2) +
                              number + " " + shortDate(note[notasaid::data]) + spaces(5) +
                              formatNumber(note[notasaid::total] + note[notasaid::frete], money) + spaces(6) +
                              note.padded(notasaid::cd_fiscal) + spaces(4) +
                              formatNumber(noTax ? Decimal{} : note[notasaid::basecal], money) + spaces(2) +
                              formatNumber(note[notasaid::icm], " 99");
    // Both amounts use a picture one digit shorter than the plain layout's, with narrower gaps, to
    // fit the substitution column in.
    if (substitution) {
        pages.line(front, spaces(2), formatNumber(debited(note), " 9,999.99"), spaces(2),
                   formatNumber(note[notasaid::icmsubst], " 9,999.99"));
    } else {
        pages.line(front, spaces(4), formatNumber(debited(note), money));
    }
}

struct Totals {
    Decimal accounting, base, debited, substitution;
};

// Both ends of the period are included, and a fiscal code, when given, must match whole.
std::vector<Row> notesOfPeriod(const common::Station& station, const ExitRegisterFilters& filters) {
    std::vector<Row> notes;
    for (const Row& note : station.open(notasaid::table).rows()) {
        const Date day = note[notasaid::data];
        if (day < filters.first || day > filters.last) continue;
        if (!filters.fiscalCode.empty() && note[notasaid::cd_fiscal] != filters.fiscalCode) continue;
        notes.push_back(note);
    }
    // Coupons have a blank note number, so they come before the numbered notes; rows with equal
    // numbers keep their stored order.
    sortStably(notes, [](const Row& note) { return note.padded(notasaid::nf_fiscal); });
    return notes;
}

}  // namespace

std::string exitRegisterText(const common::Station& station, const ExitRegisterFilters& filters) {
    // Read once, so that the headings, the lines and the totals of one book agree on the layout.
    const bool substitution = station.has(printsSubstitutionExits);
    print::LineWriter out;
    // The pager keeps a reference to out and the header captures locals by reference, so all of
    // them must outlive the loop. The header runs only when a line is printed: a period without
    // notes gives the totals alone.
    BookPager pages{out, filters.firstPage,
                    [&](print::LineWriter& top, int page) { header(top, station, filters, page, substitution); }};
    Totals totals;
    for (const Row& note : notesOfPeriod(station, filters)) {
        // A row with neither number is skipped before the sums too, so the totals cover just the
        // lines printed.
        if (isBlank(note[notasaid::nf_fiscal]) && isBlank(note[notasaid::cupomf])) continue;
        detail(pages, note, substitution);
        totals.accounting += note[notasaid::total] + note[notasaid::frete];
        totals.base += note[notasaid::basecal];
        totals.debited += debited(note);
        totals.substitution += note[notasaid::icmsubst];
    }
    const std::string front =
        spaces(29) + formatNumber(totals.accounting, grandMoney) + spaces(15) + formatNumber(totals.base, money);
    if (substitution) {
        out.line(front, spaces(4), formatNumber(totals.debited, money), spaces(2),
                 formatNumber(totals.substitution, "99,999.99"), spaces(3),
                 formatNumber(totals.accounting, grandMoney));
    } else {
        out.line(front, spaces(8), formatNumber(totals.debited, money), spaces(16),
                 formatNumber(totals.accounting, grandMoney));
    }
    // The tax line goes with the substitution layout, and otherwise only with profiles that lack
    // printsSubstitutionBook. An accounting total of 200 gives 200 * 0.054 = 10,80.
    if (substitution || !station.has(printsSubstitutionBook)) {
        out.line(" I.UNICO ", spaces(5), formatNumber(totals.accounting * singleTaxRate, money));
    }
    out.add("\f");
    return out.text();
}

// The period proposed is the last 30 days up to the station's day. The fields and the report share
// filters, so it has to live as long as the screen.
void showExitRegister(common::Station& station) {
    constexpr int monthBefore = 30;
    ExitRegisterFilters filters{.first = station.day() - monthBefore, .last = station.day()};
    ReportScreen screen{station, "regsai", "Registro de Saida"};
    auto& fields = screen.fields();
    fields.date("Data Inicial", filters.first);
    fields.date("Data Final", filters.last);
    fields.integer("Numero  Inicial da Pag", filters.firstPage, 4);
    fields.masked("Código Fiscal  <Enter> p/ Todos", filters.fiscalCode, "9999");
    screen.runsOnLeaving(fields.text("Mes/Ano de Referencia", filters.month, 10), forms::keys::anyKey);
    screen.report([&] {
        // Built once, so the file, the viewer and the printer get the same book even if notes are
        // stored meanwhile.
        const std::string text = exitRegisterText(station, filters);
        station.files().write(station.folders().textReport(), toWindows1252(text));
        // The file must be written before this. The viewer gets a bare file name, so it depends on
        // the company folder as its working directory; if it does not start, the system's own
        // handler for the document is tried.
        if (!station.shell().start({"WORDPAD.EXE", {"TESTE.TXT"}, station.folders().company})) {
            station.succeeded(station.shell().openDocument(station.folders().textReport()));
        }
        // The preset answer is no, so printing takes a deliberate yes.
        const forms::MessageOptions options{.icon = forms::Icon::question, .preset = forms::Answer::no};
        if (!station.desktop().confirm(printQuestion, options)) return;
        // A printer that is not there is told, never taken as printed.
        station.succeeded(station.shell().sendToPrinter(printerPort, toWindows1252(text)));
    });
    screen.show();
}

}  // namespace orvak::reports
