/*
 * Lists the booklets paid today and not yet settled, for a range of companies, with totals for
 * rows inside and outside the cash. `paidToday` gathers and sorts the receipts, then
 * `bookletReceipts` walks them, noting the received amount where it is still zero, printing each
 * row and adding it to the totals. The report therefore writes to the booklets as well as reading
 * them. `showBookletReceipts` wraps this for the station's own company, holding the day in place
 * while the report is built and opening the viewer afterwards.
 */
#include "finance/cash/booklet_receipts.h"

#include <algorithm>
#include <cmath>

#include "common/accounts/booklet_paid.h"
#include "common/day/day_guards.h"
#include "common/printer/hand_off.h"
#include "common/screens/viewers.h"
#include "common/settings/switches.h"
#include "common/text/numbers.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/placed_text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace carne = data::carne;

// Starts the row counter past `headingAt`, so the first receipt brings a heading, and marks that
// no page has been printed yet.
constexpr int firstRowCount = 60;
// A page holds receipts on rows 5 to 54, fifty in all; reaching this row starts the next page.
constexpr int headingAt = 55;
// The heading takes rows 0 to 4, its rule being the last.
constexpr int firstDetailRow = 5;
// Ten characters wide, which fits the amount columns at 57, 67, 77 and 87.
constexpr std::string_view money = "999,999.99";
constexpr int ruleWidth = 100;

/// What one booklet row comes to.
struct Receipt {
    // A copy of the stored booklet, so a change to the table does not show here unless it is made
    // here too.
    Row row;
    std::string name;
    int daysLate = 0;
    Decimal difference;  ///< days late × `valor` × the daily rate
    Decimal compounded;  ///< `valor`, raised by the daily rate once a day late
};

/// The sums of the totals block, for the rows inside or outside the cash.
struct Sums {
    Decimal instalments;
    Decimal discounts;
    Decimal interest;
    Decimal paid;
    Decimal paidDiscounts;
    Decimal paidInterest;
};

// `rate` is a percentage per day, applied to the amount already raised: 100 at 2 for two days goes
// to 102 and then 104.04. With zero days the value comes back unchanged.
Decimal compound(Decimal value, Decimal rate, int days) {
    Decimal amount = value;
    for (int day = 0; day < days; ++day) amount = amount * (1 + rate / 100);
    return amount;
}

std::string rule() {
    return std::string(ruleWidth, '-');
}

// Both ends of the printed period are the same day, as the list covers a single one. The leading
// `\x0F` is the printer code for condensed type.
void heading(print::PlacedText& out, int row, const std::string& branchName, const std::string& company, Date day) {
    out.at(row, 1, "\x0F", branchName, "   A Receber   Filial:", company);
    out.at(row + 1, 20, "RELACAO DE RECEBIMENTOS DE CARNE ");
    out.at(row + 2, 1, "PERIODO:", day.toString(), "  a  ", day.toString());
    out.at(row + 3, 1, "Titulo");
    for (const auto& [column, text] : std::initializer_list<std::pair<int, const char*>>{{19, "Cliente"},
                                                                                         {45, "Vencim."},
                                                                                         {59, "Vl.Prest."},
                                                                                         {69, " Vl.Dif."},
                                                                                         {79, "Pg.Prest."},
                                                                                         {89, " Pg.Dif."}}) {
        out.at(row + 3, column, text);
    }
    out.at(row + 4, 0, rule());
}

/// The four labels of a block of totals: instalments, discounts, interest and their sum.
using Labels = std::array<std::string_view, 4>;
constexpr Labels cashCalculated{
    "Total(caixa) calculado prestacoes     ==>", "Total(caixa) calculado descontos      ==>",
    "Total(caixa) calculado juros          ==>", "Total(caixa) calculado                ==>"};
constexpr Labels cashReceived{"Total(caixa) recebido prestacoes      ==>", "Total(caixa) recebido descontos       ==>",
                              "Total(caixa) recebido juros           ==>", "Total(caixa) recebido                 ==>"};
constexpr Labels outsideCalculated{
    "Total(fora-caixa) calculado prestacoes==>", "Total(fora-caixa) calculado descontos ==>",
    "Total(fora-caixa) calculado juros     ==>", "Total(fora-caixa) calculado           ==>"};
constexpr Labels outsideReceived{
    "Total(fora-caixa) recebido prestacoes ==>", "Total(fora-caixa) recebido descontos  ==>",
    "Total(fora-caixa) recebido juros      ==>", "Total(fora-caixa) recebido            ==>"};

// Advances the caller's `row` by the five lines it prints, so that the next block follows
// directly.
void block(print::PlacedText& out, int& row, const Labels& labels, Decimal instalments, Decimal discounts,
           Decimal interest) {
    out.at(row++, 0, labels[0], common::crz(instalments));
    out.at(row++, 0, labels[1], common::crz(discounts));
    out.at(row++, 0, labels[2], common::crz(interest));
    out.at(row++, 0, labels[3], common::crz(instalments + discounts + interest));
    out.at(row++, 0, rule());
}

/// The day's unsettled payments of the companies from `first` to `last`, in customer name order.
std::vector<Receipt> paidToday(const common::Station& station, const BookletTables& tables, const std::string& first,
                               const std::string& last) {
    const Date day = station.day();
    const Decimal rate = station.switches().descpor;
    std::vector<Receipt> receipts;
    for (const Row& row : tables.booklets.rows()) {
        const std::string company = row[carne::emp];
        // Companies are compared as text, with both ends of the range included. A mark in `pg`
        // keeps the booklet out, even if it was paid today.
        if (company < first || company > last || row[carne::dt_pag] != day || !isBlank(row[carne::pg])) continue;
        Receipt receipt{.row = row};
        // A booklet whose customer is not on file is still listed, with an empty name that sorts
        // first.
        if (const auto customer = tables.customers.find(data::cliente::byCodigo, {row[carne::codigo]})) {
            receipt.name = (*customer)[data::cliente::nm_cli];
        }
        // An early payment would give negative days and counts as zero, which leaves the
        // difference at zero and the compounded amount equal to `valor`.
        receipt.daysLate = std::max(0, row[carne::dt_pag] - row[carne::dt_venc]);
        // Simple interest on `valor`: two days late on 100 at a rate of 2 gives 4, where the
        // compounded amount below is 104.04, instalment included.
        receipt.difference = receipt.daysLate * row[carne::valor] * rate / 100;
        receipt.compounded = compound(row[carne::valor], rate, receipt.daysLate);
        receipts.push_back(std::move(receipt));
    }
    // The stable sort keeps booklets under the same name in the table's order.
    std::ranges::stable_sort(receipts, {}, &Receipt::name);
    return receipts;
}

/// The sums of every row, of the rows paid in the cash and of those paid outside it.
struct Totals {
    Sums all;
    Sums inCash;
    Sums outside;
};

// Each receipt counts once in the overall sums and once in either the cash or the outside sums. It
// has to be called after the received amount is noted, since it reads the paid figures from the
// receipt's own row.
void add(Totals& totals, const Receipt& receipt) {
    const Row& booklet = receipt.row;
    const Decimal juros = booklet[carne::juros];
    totals.all.instalments += booklet[carne::valor];
    totals.all.interest += receipt.difference;
    totals.all.paid += common::bookletReceived(booklet);
    totals.all.paidInterest += juros;
    // A blank `obs_sn` places the payment in the cash; any other mark places it outside.
    const bool inTheCash = isBlank(booklet[carne::obs_sn]);
    Sums& sums = inTheCash ? totals.inCash : totals.outside;
    sums.instalments += booklet[carne::valor];
    if (receipt.difference < 0) sums.discounts += receipt.compounded;
    // Outside the cash, the compounded amount of a row paid on time counts as its interest.
    if (!inTheCash && receipt.difference >= 0) sums.interest += receipt.compounded;
    // A cash row brings its `valor`, with its `juros` summed separately below. With 100 and a
    // `juros` of 5, the cash block shows 100, 5 and the sum 105.
    sums.paid += inTheCash ? booklet[carne::valor] : common::bookletReceived(booklet);
    (juros < 0 ? sums.paidDiscounts : sums.paidInterest) += juros;
}

// Takes the totals by value, so replacing the cash interest stays within this function.
void printTotals(print::PlacedText& out, int row, Totals totals) {
    // The interest calculated for the cash is that of every row.
    totals.inCash.interest = totals.all.interest;
    const Sums& all = totals.all;
    const Sums& inCash = totals.inCash;
    const Sums& outside = totals.outside;
    out.at(row, 10, "Total Geral =>");
    out.at(row, 57, formatNumber(all.instalments, money));
    out.at(row, 67, formatNumber(all.interest, money));
    out.at(row, 77, formatNumber(all.paid, money));
    out.at(row, 87, formatNumber(all.paidInterest, money));
    row += 2;
    out.at(row++, 0, rule());
    block(out, row, cashCalculated, inCash.instalments, inCash.discounts, inCash.interest);
    block(out, row, cashReceived, inCash.paid, inCash.paidDiscounts, inCash.paidInterest);
    // The cash blocks are printed even when zero, while each outside block is left out when its
    // three figures add up to zero.
    if (!(outside.instalments + outside.discounts + outside.interest).isZero()) {
        block(out, row, outsideCalculated, outside.instalments, outside.discounts, outside.interest);
    }
    if (!(outside.paid + outside.paidDiscounts + outside.paidInterest).isZero()) {
        block(out, row, outsideReceived, outside.paid, outside.paidDiscounts, outside.paidInterest);
    }
}

}  // namespace

// For callers without open tables: opens the three that the report needs and passes them to the
// overload below.
std::string bookletReceipts(const common::Station& station, const std::string& first, const std::string& last) {
    tables::Table booklets = station.open(carne::table);
    return bookletReceipts(station, {booklets, station.open(data::cliente::table), station.open(data::filial::table)},
                           first, last);
}

std::string bookletReceipts(const common::Station& station, const BookletTables& tables, const std::string& first,
                            const std::string& last) {
    // The list is complete before the first booklet is updated, so the table is not being walked
    // while it is written.
    std::vector<Receipt> receipts = paidToday(station, tables, first, last);
    const std::string branchName = tables.branches.firstOrBlank()[data::filial::nome];
    print::PlacedText out;
    Totals totals;
    int row = firstRowCount;
    for (Receipt& receipt : receipts) {
        Row& booklet = receipt.row;
        // A paid amount of zero means that the receipt has not been noted yet. It is noted in the
        // stored row and again in this copy, because the printed line and the totals are taken
        // from the copy and would otherwise still show zero.
        if (booklet[carne::pago].isZero()) {
            station.succeeded(
                tables.booklets.update(booklet, [](Row& stored) { common::noteBookletReceived(stored); }));
            common::noteBookletReceived(booklet);
        }
        if (row >= headingAt) {
            // The first page needs no eject; one here would send out a blank sheet ahead of it.
            if (row != firstRowCount) out.eject();
            heading(out, 0, branchName, station.emp(), station.day());
            row = firstDetailRow;
        }
        out.at(row, 0, booklet.padded(carne::obs_sn), booklet[carne::numero]);
        // Cutting the name to 20 characters keeps it clear of the due date at column 45.
        out.at(row, 13, booklet[carne::codigo], " ", left(receipt.name, 20));
        out.at(row, 45, booklet[carne::dt_venc].toString());
        out.at(row, 57, formatNumber(booklet[carne::valor], money));
        out.at(row, 67, formatNumber(receipt.difference, money));
        out.at(row, 77, formatNumber(common::bookletReceived(booklet), money));
        out.at(row, 87, formatNumber(booklet[carne::juros], money));
        ++row;
        add(totals, receipt);
    }
    printTotals(out, row + 2, totals);
    return out.text();
}

void showBookletReceipts(common::Station& station) {
    {
        // The list settles the booklets paid today, which the put-back of a closing cut short would undo; no closing
        // begins until they are written.
        const Result<tables::Table> held = common::holdDayInPlace(station);
        if (!station.succeeded(held)) return;
        // The station's company is both ends of the range, so the list covers that company alone.
        common::savePrintFile(station, bookletReceipts(station, station.emp(), station.emp()));
    }
    // The viewer opens outside the block above, after the hold has ended, so that a user reading
    // the report does not keep a closing waiting.
    common::showTextReport(station, "Movimentação de carnê");
}

}  // namespace orvak::finance
