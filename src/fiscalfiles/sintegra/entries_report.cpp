/*
 * Lays out a paged text report of a period's entries, freight, exits, coupon totalisers and
 * consumer notes. entriesAndExitsReport hands one Pages object through the sections in turn, so
 * the line count runs on from one to the next and adding a line anywhere moves the later page
 * breaks. The sections format their rows, add up their own sums and leave out the grand total when
 * it is not positive. The coupon section comes either from the printer days or, when given, from
 * totalisers that declaredTotalisers has read out of the file's lines.
 */
#include "fiscalfiles/sintegra/entries_report.h"

#include <algorithm>
#include <span>

#include "data/tables/cab60m.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

namespace cab60m = data::cab60m;

constexpr int linesInPage = 56;
// The wide picture serves grand totals and freight rows, the narrow one discounts and coupon
// amounts.
constexpr std::string_view sum = "999,999,999.99";
constexpr std::string_view amount = "999,999.99";
const std::string rule(101, '-');
const std::string header = "NOTA   CFOP         VALOR  BASE CALCULO    VALOR ICMS        ISENTA        OUTRAS ALIQ  ";

/// Two decimals in 13 places, or thirteen zeros for nothing.
std::string column(Decimal value) {
    // A negative value also prints as zeros, though Sums still takes it in with its sign, so a
    // grand total can be lower than its visible rows suggest.
    if (value <= 0) return std::string(13, '0');
    // Only the decimal point is changed and no thousands separator is added: 1234.5 gives 1234,50
    // before padding.
    return padLeft(replaceAll(value.rounded(2).toString(2), ".", ","), 13);
}

/// A page holds 56 counted lines; the one that reaches the page's end carries the form feed.
class Pages {
public:
    /// `alreadyCounted`: lines that the first page is taken to hold before the report's first.
    explicit Pages(int alreadyCounted) : counted_{alreadyCounted} {}

    /// `pageEnd`: the count at which this line ends its page.
    void line(const std::string& text = {}, int pageEnd = linesInPage) {
        // Each call counts as one line whatever the text holds, so callers must pass text without
        // line breaks or the pages run over.
        text_ += text;
        // The test is not for equality because a caller may pass a pageEnd the count has already
        // reached: with 55 lines counted and a pageEnd of 55, the new count is 56 and must still
        // end the page.
        if (++counted_ >= pageEnd) {
            text_ += '\f';
            counted_ = 0;
        }
        text_ += "\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    int counted_;
};

// Running sums of one section. line() leaves the discount out because only the entries section
// prints it, after a gap of its own.
struct Sums {
    Decimal total;
    Decimal base;
    Decimal icms;
    Decimal exempt;
    Decimal other;
    Decimal discount;

    void add(const NoteTotal& note) {
        total += note.total;
        base += note.base;
        icms += note.icms;
        exempt += note.exempt;
        other += note.other;
        discount += note.discount;
    }
    std::string line() const {
        return "T. GERAL ->" + formatNumber(total, sum) + formatNumber(base, sum) + formatNumber(icms, sum) +
               formatNumber(exempt, sum) + formatNumber(other, sum);
    }
};

std::string noteLine(const NoteTotal& note) {
    return note.number + " " + note.cfop + " " + column(note.total) + " " + column(note.base) + " " +
           column(note.icms) + " " + column(note.exempt) + " " + column(note.other) + " " + rateText(note.rate);
}

// Any status other than these three prints nothing. The leading spaces are part of the text, since
// the result is joined straight onto the note line.
std::string statusOf(const NoteTotal& note) {
    if (note.status == "S") return "  CANCELADO";
    if (note.status == "2") return "  DENEGADA";
    if (note.status == "4") return " INUTILIZADA";
    return {};
}

void notesSection(Pages& pages, const PeriodNotes& notes, Direction direction, ReportTitles titles) {
    // Both older title forms take this branch; the only effect is a trailing space after DESCONTO
    // in the entries heading.
    const bool earlierTitles = titles != ReportTitles::current;
    const bool entries = direction == Direction::entry;
    pages.line();
    pages.line(entries ? "************** SINTEGRA REGISTRO DE ENTRADA  ********"
                       : "************** SINTEGRA REGISTRO DE SAIDA  ********");
    pages.line(entries ? header + (earlierTitles ? "DESCONTO " : "DESCONTO") : header);
    Sums sums;
    for (const NoteTotal& note : notes.totals) {
        if (note.direction != direction) continue;
        // Every note of the direction is added whatever its status, so cancelled exits count in
        // the grand total too.
        sums.add(note);
        pages.line(entries ? noteLine(note) + formatNumber(note.discount, amount) : noteLine(note) + statusOf(note));
    }
    pages.line();
    // An empty section ends here, with its headings and a blank line but no total or rule.
    if (sums.total <= 0) return;
    pages.line(entries ? sums.line() + "     " + formatNumber(sums.discount, amount) : sums.line());
    pages.line(rule);
}

void freightSection(Pages& pages, const PeriodNotes& notes) {
    pages.line();
    pages.line("************** SINTEGRA REGISTRO DE FRETE  ********");
    pages.line(header);
    Sums sums;
    for (const FreightNote& freight : notes.freight) {
        // Added field by field because Sums::add takes a NoteTotal; the discount stays at zero and
        // is not printed.
        sums.total += freight.total;
        sums.base += freight.base;
        sums.icms += freight.icms;
        sums.exempt += freight.exempt;
        sums.other += freight.other;
        pages.line(trimLeft(freight.number) + " " + freight.cfop + " " + formatNumber(freight.total, sum) + " " +
                   formatNumber(freight.base, sum) + " " + formatNumber(freight.icms, sum) + " " +
                   formatNumber(freight.exempt, sum) + " " + formatNumber(freight.other, sum));
    }
    pages.line();
    if (sums.total <= 0) return;
    pages.line(sums.line());
    pages.line(rule);
}

/// The day's totalisers as register 60A gives them, against the printer's gross sales.
void couponSection(Pages& pages, const std::vector<tables::Row>& days) {
    pages.line();
    pages.line();
    pages.line("soma do analitico para o valor Bruto");
    pages.line();
    pages.line("DATA       Aliq       Valor      V. Bruta  Diferenca");
    for (const tables::Row& day : days) {
        const std::string date = day[cab60m::dataemi].toString();
        const Decimal cancelled = day[cab60m::cancela];
        const Decimal gross = day[cab60m::vvb];
        // Cancellations are taken out here and shown on their own row: a gross of 1,000.00 with
        // 50.00 cancelled prints 950.00 and 50.00, which add back to the gross in the TOTAL row.
        pages.line(date + " 1700  " + formatNumber(gross - cancelled, amount));
        if (cancelled > 0) pages.line(date + " CANC  " + formatNumber(cancelled, amount));
        if (gross > 0) {
            pages.line("TOTAL ->         " + formatNumber(gross, amount) + "    " + formatNumber(gross, amount) + " " +
                       formatNumber({}, amount));
        }
        if (day[cab60m::desconto] != 0) {
            pages.line("Diferenca no Desconto ---> " + formatNumber(day[cab60m::desconto], amount));
        }
        pages.line(std::string(75, '-'));
    }
}

// Finds the first row of the totaliser's day and printer, or null. The pointer leads into days, so
// it holds only while that vector lives unchanged. The serial is trimmed here as
// declaredTotalisers trims its own, so padding cannot spoil the match.
const tables::Row* printerDay(const std::vector<tables::Row>& days, const DeclaredTotaliser& totaliser) {
    const auto found = std::ranges::find_if(days, [&](const tables::Row& day) {
        return Date(day[cab60m::dataemi]) == totaliser.day && trim(day[cab60m::nsfe]) == totaliser.serial;
    });
    return found == days.end() ? nullptr : &*found;
}

/// The file's own 60A lines, by runs of one day and printer, against that day's gross sales and discount.
void declaredCouponSection(Pages& pages, const std::vector<DeclaredTotaliser>& declared,
                           const std::vector<tables::Row>& days) {
    pages.line();
    pages.line();
    pages.line("soma do analitico para o valor Bruto");
    pages.line();
    pages.line("DATA       Aliq       Valor      V. Bruta  Diferenca");
    for (auto begin = declared.begin(); begin != declared.end();) {
        // Only neighbouring lines form a run, so the lines of one day and printer must stand
        // together; split up, each part would be set against the full gross. The first line always
        // matches itself, so a run is never empty and the loop moves on.
        const auto end = std::find_if(begin, declared.end(), [&](const DeclaredTotaliser& totaliser) {
            return totaliser.day != begin->day || totaliser.serial != begin->serial;
        });
        Decimal total;
        Decimal discount;
        for (const DeclaredTotaliser& totaliser : std::span(begin, end)) {
            pages.line(totaliser.day.toString() + " " + totaliser.rate + "  " + formatNumber(totaliser.value, amount));
            total += totaliser.value;
            // A DESC line counts in the total as well as in the discount: 900.00 of sales and
            // 100.00 of DESC give 1,000.00 to hold against the gross.
            if (totaliser.rate == "DESC") discount += totaliser.value;
        }
        if (total > 0) {
            std::string line = "TOTAL ->         " + formatNumber(total, amount) + "    ";
            const tables::Row* day = printerDay(days, *begin);
            // Without a printer row for the day, the line ends after the declared total and no
            // discount is compared.
            if (day != nullptr) {
                const Decimal gross = (*day)[cab60m::vvb];
                line += formatNumber(gross, amount) + " " + formatNumber((total - gross).abs(), amount);
            }
            pages.line(line);
            if (day != nullptr && (*day)[cab60m::desconto] != discount) {
                // Signed, unlike the difference from the gross: the printer's discount less the
                // declared one, so 80.00 against 100.00 gives -20.00.
                pages.line("Diferenca no Desconto ---> " + formatNumber((*day)[cab60m::desconto] - discount, amount));
            }
            pages.line(std::string(75, '-'));
        }
        begin = end;
    }
}

// The earlier and nfceForm titles differ only by one space before REGISTRO.
std::string_view consumerTitle(ReportTitles titles) {
    switch (titles) {
        case ReportTitles::earlier:
            return "************** NOTA FISCAL MODELO 2  REGISTRO TIPO 61 ********";
        case ReportTitles::nfceForm:
            return "************** NOTA FISCAL MODELO 2 REGISTRO TIPO 61 ********";
        case ReportTitles::current:
            break;
    }
    return "************** NOTA FISCAL MODELO 2/65 REGISTRO TIPO 61 ********";
}

void consumerSection(Pages& pages, const std::vector<ConsumerRun>& runs, ReportTitles titles) {
    // The register 61 section never begins on the last line of a page.
    pages.line({}, linesInPage - 1);
    pages.line(std::string(consumerTitle(titles)));
    pages.line("NOTA INICIAL    NOTA FINAL   VALOR TOTAL    BASE CALCULO   ALIQUOTA");
    Decimal total;
    Decimal base;
    for (const ConsumerRun& run : runs) {
        total += run.total;
        base += run.base;
        // Only the last six digits of a number are shown: 1234567 prints as 234567 and 42 as
        // 000042.
        pages.line(zeroPadded(run.first % 1'000'000, 6) + spaces(10) + zeroPadded(run.last % 1'000'000, 6) +
                   column(run.total) + "  " + column(run.base) + spaces(9) + rateText(run.rate));
    }
    pages.line();
    if (total <= 0) return;
    pages.line("T. GERAL ->          " + formatNumber(total, sum) + " " + formatNumber(base, sum));
    pages.line(rule);
}

}  // namespace

// Keeps the file's order, on which declaredCouponSection relies to find its runs.
std::vector<DeclaredTotaliser> declaredTotalisers(const std::vector<std::string>& fileLines) {
    std::vector<DeclaredTotaliser> declared;
    for (const std::string& line : fileLines) {
        if (!line.starts_with("60A")) continue;
        // Offsets count from zero, just after the 60A mark: day at 3, serial at 11, rate at 31,
        // value at 35. The rate stays untrimmed at four characters, and the value's last two
        // digits are cents, so 000000123456 is 1234.56.
        declared.push_back({.day = Date::fromYmd(mid(line, 3, 8)),
                            .serial = trim(mid(line, 11, 20)),
                            .rate = mid(line, 31, 4),
                            .value = Decimal::scaled(leadingInteger(mid(line, 35, 12)), 2)});
    }
    return declared;
}

std::string entriesAndExitsReport(const PeriodNotes& notes, const std::vector<tables::Row>& printerDays,
                                  const std::vector<ConsumerRun>& consumerRuns, ReportTitles titles,
                                  const std::vector<DeclaredTotaliser>* declared) {
    // The NFC-e form starts its count one line on, so that its first page holds one line less.
    Pages pages{titles == ReportTitles::nfceForm ? 1 : 0};
    notesSection(pages, notes, Direction::entry, titles);
    freightSection(pages, notes);
    notesSection(pages, notes, Direction::exit, titles);
    // The pointer itself makes the choice, not its content: an empty list still selects the
    // declared form, which then prints its headings alone.
    if (declared != nullptr) {
        declaredCouponSection(pages, *declared, printerDays);
    } else {
        couponSection(pages, printerDays);
    }
    consumerSection(pages, consumerRuns, titles);
    return pages.text();
}

}  // namespace orvak::fiscalfiles
