/*
 * Reports the cash movement of a branch over a range of dates and, for a single day, can close the
 * cash. cashMovement reads the opening balance from the cash book, takes the titles paid in the
 * range from cashMovements and numbers them in a work table. cashMovementLayout prints that
 * result, and carryBalanceOver writes the same result back into the book as two balance rows.
 * Those rows are what a later run reads as its opening balance, so the book links one day's
 * closing to the next day's report.
 */
#include "common/text/numbers.h"
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/empresa.h"
#include "data/tables/fluxo.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/cash_book.h"
#include "reports/cash_layout.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

using tables::Row;
using namespace movementLine;
namespace fluxo = data::fluxo;
namespace caixa = data::caixa;
namespace apagar = data::apagar;

constexpr int itemDigits = 4;

// The names from movementLine pick columns by position, so the order of the fields here has to
// agree with them. A column put in between would shift those that follow.
WorkTable emptyLines() {
    return WorkTable{{textField("item", 4), textField("codigo", 7), textField("historico", 35),
                      numberField("mcredito", 12, 2), numberField("mdebito", 12, 2), dateField("dt_emissao"),
                      dateField("dt_pag"), numberField("receber", 12, 2), numberField("apagar", 12, 2),
                      textField("numero", 7), textField("cheque", 10), textField("tipo", 1)}};
}

void addLine(WorkTable& lines, const Row& movement) {
    WorkTable::Row& line = lines.append();
    // The size is read after the append, so the new line is already counted and the numbering
    // starts at 1.
    lines.store(line, item, common::strzero(static_cast<int>(lines.size()), itemDigits));
    lines.store(line, code, movement[fluxo::codigo]);
    lines.store(line, history, movement[fluxo::historico]);
    lines.store(line, paidOn, movement[fluxo::dt_pag]);
    lines.store(line, received, movement[fluxo::receber]);
    lines.store(line, paid, movement[fluxo::apagar]);
    lines.store(line, number, movement[fluxo::numero]);
    lines.store(line, cheque, movement[fluxo::cheque]);
    lines.store(line, type, movement[fluxo::tipo]);
}

// Sums the payables under the code "CAIXA" by their date of issue, not of payment. The two letters
// are tested separately: a kind that holds both "D" and "C" counts in both sums.
void sumCashExits(const common::Station& station, const CashRange& range, CashMovement& movement) {
    for (const Row& payable : station.open(apagar::table).rows()) {
        const Date issued = payable[apagar::dt_emissao];
        if (payable[apagar::codigo] != "CAIXA" || issued < range.first || issued > range.last) continue;
        const std::string kind = payable[apagar::tipo];
        if (contains(kind, "D")) movement.exitsInMoney += payable[apagar::valor];
        if (contains(kind, "C")) movement.exitsInCheque += payable[apagar::valor];
    }
}

// The field must be a numeric column; std::get throws if the cell holds another type.
Decimal value(const WorkTable::Row& line, std::size_t field) {
    return std::get<Decimal>(line[field]);
}

// A balance goes to one side of the book as an amount without a minus: 70 becomes a receipt of 70,
// and -30 a payment of 30. Zero is entered as a payment of zero.
Row bookRow(const tables::Table& book, Date day, const std::string& branch, Decimal balance) {
    Row entry = book.blank();
    entry.set(caixa::dt_emissao, day).set(caixa::emp, branch);
    if (balance > 0) {
        entry.set(caixa::receber, balance);
    } else {
        entry.set(caixa::apagar, -balance);
    }
    return entry;
}

}  // namespace

CashMovement cashMovement(const common::Station& station, const CashRange& range) {
    CashMovement movement{.lines = emptyLines()};
    for (const Row& entry : station.open(caixa::table).rows()) {
        // Entries of the first day itself stay out of the opening balance, since that day's
        // movement is added from the titles below.
        if (entry[caixa::emp] != station.emp() || entry[caixa::dt_emissao] >= range.first) continue;
        movement.openingCredit += entry[caixa::receber];
        movement.openingDebit += entry[caixa::apagar];
    }
    for (const Row& row : cashMovements(station, range, CashList::paidInRange, station.emp(), station.emp())) {
        addLine(movement.lines, row);
        // A row counts on one side only. One without a positive receipt is taken as a payment,
        // even when its amount is zero.
        if (row[fluxo::receber] > 0) {
            movement.received += row[fluxo::receber];
        } else {
            movement.paid += row[fluxo::apagar];
        }
    }
    sumCashExits(station, range, movement);
    return movement;
}

// Replaces the branch's book up to the day with two rows: the opening balance on the day before,
// and the day's net movement on the day. With an opening of 100, 50 received and 80 paid, they
// hold a receipt of 100 and a payment of 30, so the next day opens at 70. Keeping them apart lets
// the same day be reported again with its opening of 100, because cashMovement skips entries of
// that day.
void carryBalanceOver(const common::Station& station, Date day, const CashMovement& movement) {
    tables::Table book = station.open(caixa::table);
    const std::string& branch = station.emp();
    // Every row of this branch up to the day is in the balance brought forward, those of an analytic closing too.
    for (const Row& entry : book.rows()) {
        if (entry[caixa::emp] == branch && entry[caixa::dt_emissao] <= day) book.remove(entry).orThrow();
    }
    const std::array carried{bookRow(book, day - 1, branch, movement.opening()),
                             bookRow(book, day, branch, movement.received - movement.paid)};
    book.appendAll(carried);
}

print::Report cashMovementLayout(const common::Station& station, const CashRange& range, const CashMovement& movement) {
    print::Listing listing{
        {station.empresa()[data::empresa::nome], "Movimento de Caixa", periodOf(range), station.day()}};
    listing.text("Item", 4).date("Pagamento").text("Código", 7).text("Histórico", 35).text("Número", 7);
    listing.text("Cheque", 10).text("TP", 2).total("Recebido", movementPicture).total("Pago", movementPicture);
    // The values follow the order in which the columns were declared above, not the order of the
    // work table.
    for (const WorkTable::Row& line : movement.lines.rows()) {
        listing.add({line[item], line[paidOn], line[code], line[history], line[number], line[cheque], line[type],
                     value(line, received), value(line, paid)});
    }
    listing.conclude("Saldo Anterior", movement.opening());
    listing.conclude("Créditos", movement.openingCredit + movement.received);
    listing.conclude("Débitos", movement.openingDebit + movement.paid);
    listing.conclude("Saldo Atual", movement.closing());
    listing.conclude("Saídas do Caixa em Dinheiro", movement.exitsInMoney);
    listing.conclude("Saídas do Caixa em Cheque", movement.exitsInCheque);
    return listing.report();
}

void showCashMovementReport(common::Station& station) {
    CashRange range{station.day(), station.day()};
    ReportScreen screen{station, "movcaixa", "Relatório  Movimento de Caixa"};
    screen.fields().date("Data Inicial", range.first);
    screen.runsOnLeaving(screen.fields().date("Data Final", range.last), forms::keys::anyKey);
    screen.report([&] {
        const CashMovement movement = cashMovement(station, range);
        preview(station, cashMovementLayout(station, range, movement));
        // The question is asked only for a range of one day, as a closing is entered under a
        // single date. What is carried over is the movement just previewed, not a new reading of
        // the titles.
        if (range.first == range.last && askToCloseTheCash(station)) carryBalanceOver(station, range.first, movement);
    });
    screen.show();
}

}  // namespace orvak::reports
