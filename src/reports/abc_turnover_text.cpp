/*
 * Lays the ABC turnover out as fixed-column text and returns it as one string. `abcTurnoverText`
 * walks the product lines once: it opens a page when the row counter runs out, adds the line's
 * part of the sales to a running percentage, prints the line with its class and adds it to
 * `Totals`. After the last line `totalsBlock` prints the sums and the net result, placed by the
 * row where the details ended. The classes depend on the order of the lines, which are taken as
 * they come.
 */
#include <algorithm>

#include "data/tables/empresa.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "reports/abc_turnover.h"

namespace orvak::reports {
namespace {

// The page header fills rows 0 to 5, so the details start right below its ruled line. A row added
// to the header has to move this number too.
constexpr int firstDetailRow = 6;
/// The row counter starts here, so that the first detail row brings the first page header.
constexpr int counterAtStart = 60;
// The counter is tested before a line is printed, so reaching 55 opens a new page: details stand
// on rows 6 to 54, 49 to a page, and the 50th product goes to row 6 of page 2.
constexpr int lastRowOfPage = 55;
constexpr int reportWidth = 132;
// Both limits are inclusive: a cumulative share of exactly 70 is still A, and one of exactly 95 is
// still B.
constexpr int classALimit = 70;
constexpr int classBLimit = 95;
constexpr int largestShownShare = 99;

/// The two heading rows; `balanceHeading` is "Saldo ABC%" over the pages and "Saldo" above the totals.
void headings(print::PlacedText& out, int row, const std::string& balanceHeading) {
    out.at(row, 33, "Saldo");
    out.at(row, 39, " No.");
    out.at(row, 44, "Total");
    out.at(row, 51, "Total");
    out.at(row, 59, "Valor");
    out.at(row, 88, "Transfer.");
    out.at(row, 109, "Total");
    out.at(row + 1, 0, "Codigo");
    out.at(row + 1, 9, "Descricao");
    out.at(row + 1, 34, "Ante.");
    out.at(row + 1, 40, "Dev.");
    out.at(row + 1, 45, "Saida");
    out.at(row + 1, 51, "Entr.");
    out.at(row + 1, 59, "Entrada");
    out.at(row + 1, 67, balanceHeading);
    out.at(row + 1, 80, " Total");
    out.at(row + 1, 88, "Saida");
    out.at(row + 1, 94, "Ent.");
    out.at(row + 1, 100, "Unit.");
    out.at(row + 1, 109, "Venda");
    out.at(row + 1, 118, "Custo");
    out.at(row + 1, 125, "Liquido");
}

void pageHeader(print::PlacedText& out, const common::Station& station, const AbcFilters& filters, int page) {
    const std::string& emp = station.emp();
    out.at(0, 0, spaces(40));
    out.at(1, 0, print::control::condensed, padRight(station.empresa()[data::empresa::nome], 45), "-Filial:", emp,
           " a ", emp, " Vendedores:", padRight(filters.firstSeller, 3), " a ", padRight(filters.lastSeller, 3),
           "   ROTATIVIDADE DE MERCADORIAS ");
    // The clock is read again for each page, so the time printed can move on between the first
    // page and the last.
    const DateTime now = station.clock().now();
    out.at(2, 1, "PERIODO DE :", filters.first.toString(), "  a  ", filters.last.toString(),
           "      Data:", now.date.toString(), "  Hora:", now.timeText(), "   Pag:", zeroPadded(page, 4));
    headings(out, 3, "Saldo ABC%");
    out.at(5, 0, std::string(reportWidth, '-'));
}

/// The class letter and the cumulative share, as a whole number in two places.
std::string abcClass(Decimal cumulative) {
    // The class comes from the unrounded share and the figure from the rounded one, so they can
    // seem to disagree at a limit: 70.4 prints as B70. A share of 99.6 rounds to 100 and is held
    // at 99, which keeps the figure to two places.
    const char letter = cumulative <= classALimit ? 'A' : cumulative <= classBLimit ? 'B' : 'C';
    const Decimal shown = std::min(cumulative.rounded(0), Decimal{largestShownShare});
    return std::string{letter} + padLeft(shown.toString(0), 2);
}

struct Totals {
    Decimal previous, returned, out, entered, entryValue, balance, stockValue, transfersOut, transfersIn, sales, cost,
        margin, returnsCost;
};

void detail(print::PlacedText& out, int row, const AbcLine& line, const std::string& share) {
    out.at(row, 0, left(line.code, 8));
    out.at(row, 9, left(line.description, 20));
    out.at(row, 33, formatNumber(line.previous, "99999"));
    out.at(row, 39, formatNumber(line.returned, "9999"));
    out.at(row, 44, formatNumber(line.out, "99999"));
    out.at(row, 50, formatNumber(line.entered, "99999"));
    // Worked out here from quantity and unit price. `add` sums the same product, so the two have
    // to change together for the total to match its column.
    out.at(row, 56, formatNumber(line.entered * line.unitPrice, " 99,999.99"));
    out.at(row, 66, formatNumber(line.balance, "999999"));
    out.at(row, 73, share);
    out.at(row, 78, formatNumber(line.stockValue, " 99,999.99"));
    out.at(row, 88, formatNumber(line.transfersOut, "99999"));
    out.at(row, 93, formatNumber(line.transfersIn, "9999"));
    out.at(row, 98, formatNumber(line.unitPrice, "999.99"));
    out.at(row, 104, formatNumber(line.salesValue, "9999,999.99"));
    out.at(row, 116, formatNumber(line.costValue, "99999.99"));
    out.at(row, 124, formatNumber(line.margin, "99,999.99"));
}

void add(Totals& totals, const AbcLine& line) {
    totals.previous += line.previous;
    totals.returned += line.returned;
    totals.out += line.out;
    totals.entered += line.entered;
    totals.entryValue += line.entered * line.unitPrice;
    totals.balance += line.balance;
    totals.stockValue += line.stockValue;
    totals.transfersOut += line.transfersOut;
    totals.transfersIn += line.transfersIn;
    totals.sales += line.salesValue;
    totals.cost += line.costValue;
    totals.margin += line.margin;
    // Returned pieces are costed at the line's average cost: 10 out at a cost of 50, with 2
    // returned, adds 2 * 5 = 10. A line with nothing out has no average and is skipped, which also
    // avoids a division by zero.
    if (line.out != 0) totals.returnsCost += line.returned * (line.costValue / line.out);
}

// Each row hangs from `last`, the row of the last detail: headings at +6 and +7, the rule at +8,
// sums at +9 and +10, the summary from +12 to +16. With `last` = 20 the net result stands on row
// 36.
void totalsBlock(print::PlacedText& out, int last, const Totals& totals, const AbcTurnover& turnover) {
    headings(out, last + 6, "Saldo");
    out.at(last + 8, 0, std::string(reportWidth, '-'));
    const int sums = last + 9;
    out.at(sums, 0, "Total  =>");
    // The sums alternate between two rows because their pictures are wider than the detail
    // columns: the stock value takes columns 73 to 87, and the outgoing transfers already start at
    // 87.
    out.at(sums, 33, formatNumber(totals.previous, "999999"));
    out.at(sums, 43, formatNumber(totals.out, "999999"));
    out.at(sums, 56, formatNumber(totals.entryValue, "99,999.99"));
    out.at(sums, 73, formatNumber(totals.stockValue, " 999,999,999.99"));
    out.at(sums, 93, formatNumber(totals.transfersIn, "99999"));
    out.at(sums, 101, formatNumber(totals.sales, " 99999,999.99"));
    out.at(sums, 122, formatNumber(totals.margin, " 999,999.99"));
    out.at(sums + 1, 39, formatNumber(totals.returned, "9999"));
    out.at(sums + 1, 49, formatNumber(totals.entered, "9999999"));
    out.at(sums + 1, 66, formatNumber(totals.balance, "999999"));
    out.at(sums + 1, 87, formatNumber(totals.transfersOut, "999999"));
    out.at(sums + 1, 112, formatNumber(totals.cost, " 999,999.99"));

    const int summary = last + 12;
    constexpr const char* money = " 99999,999.99";
    out.at(summary, 0, std::string(reportWidth, '-'));
    out.at(summary, 0, "Saldo Anterior:      ", formatNumber(totals.previous, " 999999"));
    out.at(summary, 30, "Total Saida:        ", formatNumber(totals.out, " 9999999"));
    out.at(summary, 60, "Total Entrada:      ", formatNumber(totals.entered, " 9999999"));
    out.at(summary, 90, "Total Trans.Saida:      ", formatNumber(totals.transfersOut, " 9999999"));
    out.at(summary + 1, 0, "Total Trans.Entrada:", formatNumber(totals.transfersIn, " 9999999"));
    out.at(summary + 1, 30, "Total de Venda:", formatNumber(totals.sales, money));
    out.at(summary + 1, 60, "T. Custo C/dev.:", formatNumber(totals.cost, money));
    // Taken from the two sums, not from `totals.margin`, which adds up the margins that the lines
    // bring with them.
    out.at(summary + 1, 90, "Total de Liquido:", formatNumber(totals.sales - totals.cost, " 999999,999.99"));
    out.at(summary + 2, 0, "Total de Custo com devolucao:", formatNumber(totals.cost - totals.returnsCost, money));
    out.at(summary + 2, 60, "Total de Custo Devolucao:", formatNumber(totals.returnsCost, money));
    out.at(summary + 3, 0, "Total de Desconto em nota:", formatNumber(turnover.discount, money));
    out.at(summary + 3, 60, "Total de Devolucao:", formatNumber(turnover.returnsValue, money));
    // Sales 1000, discount 50, returns 100, cost 600 and returns cost 60 give 850 - 540 = 310.
    const Decimal net = (totals.sales - turnover.discount - turnover.returnsValue) - (totals.cost - totals.returnsCost);
    out.at(summary + 4, 0, "Total liquido Apurado:", formatNumber(net, money));
}

}  // namespace

std::string abcTurnoverText(const common::Station& station, const AbcFilters& filters, const AbcTurnover& turnover) {
    print::PlacedText out;
    Totals totals;
    Decimal cumulative;
    int counter = counterAtStart;
    int page = 0;
    for (const AbcLine& line : turnover.lines) {
        if (counter >= lastRowOfPage) {
            pageHeader(out, station, filters, ++page);
            counter = firstDetailRow;
        }
        // Without sales in the period no product has a share.
        if (turnover.salesTotal != 0) cumulative += line.out * line.termPrice * 100 / turnover.salesTotal;
        // The line's own share is already in `cumulative`, so the product that crosses a limit
        // gets the next class. With a sales total of 200, lines worth 60, 90 and 50 reach 30, 75
        // and 100 and print as A30, B75 and C99.
        detail(out, counter, line, abcClass(cumulative));
        add(totals, line);
        ++counter;
    }
    // The counter already points past the last detail, hence the 1 taken off.
    totalsBlock(out, counter - 1, totals, turnover);
    return out.text();
}

}  // namespace orvak::reports
