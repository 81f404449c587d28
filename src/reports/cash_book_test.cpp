/*
 * Checks the cash reports against a small shop whose titles are few enough to add up by hand.
 * `CashBook` refills the cash book, payables and receivables before each test, and
 * `CashForecastReport` adds the monthly forecast to them. Most tests call the report functions
 * directly and compare rows or sums; the others drive the screens through `cashier`. Since the
 * tests share the same rows, changing one title in the fixture shifts the expected figures of
 * several of them.
 */
#include "reports/cash_book.h"

#include "common/settings/switches.h"
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/carne.h"
#include "data/tables/fluxo.h"
#include "data/tables/previsao.h"
#include "data/tables/receber.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/output.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using support::Answer;
using support::Key;
using tables::Row;
namespace caixa = data::caixa;
namespace fluxo = data::fluxo;

/// March of a shop: a cash book that opens the month, a month of receivables and payables of this branch, some of the
/// next branch, and the cash's own entries and exits.
class CashBook : public support::ShopTest {
protected:
    // Each table is emptied before it is filled, so the expected sums come from these rows alone.
    // In the book, branch 00 opens March with 500 - 120 = 380 and branch 01 with 999; the row of
    // the 20th lies after the tested day and shows whether later days are left alone.
    CashBook() {
        shop.empty(caixa::table);
        shop.add(caixa::table,
                 "emp|dt_emissao|receber|apagar\n"
                 "00|20260228|500|120\n"
                 "01|20260228|999|0\n"
                 "00|20260320|7|0");
        shop.empty(data::apagar::table);
        // The first two rows are the cash's own payments, one in money and one by cheque. The
        // supplier's first title was paid with 75.4 of 80, which tells reports that use the value
        // from those that use the payment, and its blank history has to be filled from the name.
        // The last row belongs to another branch.
        shop.add(data::apagar::table,
                 "emp|codigo|tipo|valor|pago|dt_emissao|dt_venc|dt_pag|historico|numero\n"
                 "00|CAIXA|D|30|30|20260310|20260310|20260310|Luz|\n"
                 "00|CAIXA|C|12.5|12.5|20260310|20260310|20260310|Troco do caixa|\n"
                 "00|01001|U|80|75.4|20260301|20260310|20260310||NF1/1\n"
                 "00|01001|U|80|0|20260301|20260410||Segunda|NF1/2\n"
                 "01|01001|U|55|55|20260310|20260310|20260310|Outra filial|");
        shop.empty(data::receber::table);
        // The cheques due on the 13th and the 14th stand on either side of the three sight days.
        // The "CD" title tests a type with two letters and a discount, and the title of 100,
        // issued on the 1st and paid on the 10th, separates issue date from payment date.
        shop.add(data::receber::table,
                 "emp|codigo|tipo|valor|pago|juros|desconto|dt_emissao|dt_venc|dt_pag|obsc|historico|numero\n"
                 "00|0100001|D|40|40|0|0|20260310|20260310|20260310|Pago no balcao||0000001/1\n"
                 "00|0100002|C|60|0|2|0|20260310|20260313|||Cheque a vista|0000002/1\n"
                 "00|0100002|C|30|0|0|0|20260310|20260314|||Cheque a prazo|0000002/2\n"
                 "00|0100002|CD|10|0|0|1|20260310|20260310|||Misto|0000003/1\n"
                 "00|0100003|U|100|100|1.25|0|20260301|20260310|20260310|||0000004/1\n"
                 "00|CAIXA|D|15|0|0|0|20260310|20260310|||Troco|\n"
                 "00|0100003|U|200|0|0|0|20260301|20260331|||Ainda aberta|0000004/2\n"
                 "00|0100001|D|7.5|0|0|0|20260301|20260305|||Atrasada|0000005/1\n"
                 "01|0100003|D|33|33|0|0|20260310|20260310|20260310|Outra filial||0000009/1");
        // Without booklets the summary ends at the cash balance; the booklet test adds its own.
        shop.empty(data::carne::table);
    }

    const CashRange day{Date{2026, 3, 10}, Date{2026, 3, 10}};

    // Shows each book row as one line of text, sorted so that the order of storage does not
    // matter. A blank code leaves two spaces before the amounts and a blank branch leaves one at
    // the start; the expected strings depend on both. `fechado` is not shown.
    std::vector<std::string> bookRows() const {
        std::vector<std::string> shown;
        for (const Row& row : shop.rows(caixa::table)) {
            shown.push_back(row[caixa::emp] + " " + row[caixa::dt_emissao].toString() + " " + row[caixa::codigo] + " " +
                            formatAmount(row[caixa::receber]) + " " + formatAmount(row[caixa::apagar]));
        }
        std::ranges::sort(shown);
        return shown;
    }
};

TEST_F(CashBook, TheAnalyticFlowListsTheCashPaymentsAndTheDaysSalesWithItsSummary) {
    const AnalyticFlow flow = analyticFlow(station, day, false);
    std::vector<std::string> listed;
    listed.reserve(flow.movements.size());
    for (const Row& row : flow.movements) {
        listed.push_back(row[fluxo::dt_venc].toString() + " " + row[fluxo::historico] + " " +
                         formatAmount(row[fluxo::receber]) + " " + formatAmount(row[fluxo::apagar]));
    }
    // Titles issued on other days, the supplier's payables and the other branch's titles stay out.
    // The mixed title is listed at 10, while the summary below takes its discount off and counts
    // 9.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "10/03/2026 Luz 0,00 30,00",
                          "10/03/2026 Troco do caixa 0,00 12,50",
                          "10/03/2026 ANA PAULA RIBEIRO 40,00 0,00",  // the name, where the history is blank
                          "10/03/2026 Misto 10,00 0,00",
                          "10/03/2026 Troco 15,00 0,00",
                          "13/03/2026 Cheque a vista 62,00 0,00",  // with its interest
                          "14/03/2026 Cheque a prazo 30,00 0,00",
                      }));
    EXPECT_EQ(flow.bookReceived, 1499);  // every branch, before the range
    EXPECT_EQ(flow.bookPaid, 120);
    // 40 + 10 + 15 + 62 + 30 received, against 30 + 12.50 paid.
    EXPECT_EQ(flow.received, 157);
    EXPECT_EQ(flow.paid, "42.5"_d);
    // Money is 40 + 9 + 33, the 33 being the other branch's, and sight cheques are 62 + 9: the
    // mixed title counts under both letters. Kinds without sales, such as the card, have no line,
    // while others are printed at 0,00.
    const std::string expected =
        "             VENDAS DO DIA \r"
        "VENDA A DINHEIRO     :(D)     82,00\r"  // every branch's sales
        "VENDA A VISTA CHEQUE :(C)     71,00\r"
        "VENDA A PRAZO CHEQUE :(C)     30,00\r"
        "DUPLICATA            :(U)      0,00\r"
        "ENTRADA NO CAIXA     :(D)     15,00\r"
        "ENTRADA NO CAIXA     :(C)      0,00\r"
        "SAIDA   NO CAIXA     :(D)     30,00\r"
        "SAIDA   NO CAIXA     :(C)     12,50\r"
        "VENDA PROMIS/PEND.   :(P)      0,00\r"
        "OUTROS               :(O)      0,00\r"
        "                    ---------------\r"
        "SALDO NO CAIXA               155,50";
    EXPECT_EQ(flow.summary, expected);
}

// The wider list adds the supplier's 80 to the payments and the title paid on the 10th but issued
// on the 1st, at 100 + 1.25 interest, to the receipts. The title of 40, both issued and paid on
// the day, is still listed once.
TEST_F(CashBook, OutsideTheCashTheFlowAddsEveryPaymentAndTheDaysReceipts) {
    const AnalyticFlow flow = analyticFlow(station, day, true);
    EXPECT_EQ(flow.paid, "122.5"_d);  // the payable's value, not what was paid of it
    EXPECT_EQ(flow.received, 157 + "101.25"_d);
    // What was paid in this branch on the day: 40 + 100, without the interest and without the
    // other branch's 33. The balance grows by the same amount, from 155.50 to 295.50.
    EXPECT_THAT(flow.summary, testing::HasSubstr("RECEBIMENTO DO DIA           140,00\r"));
    EXPECT_THAT(flow.summary, testing::EndsWith("SALDO NO CAIXA               295,50"));
    // Two cash payments due the same day come first, so the supplier's title is the third row; its
    // history was blank.
    EXPECT_EQ(flow.movements[2][fluxo::historico], "MALHARIA LITORAL LTDA");
}

// The cheque due one day after issue is an ordinary one and the one due after ten days is
// post-dated. The booklet of 99 has its remark filled, so it is missing from the total, 32 + 20 +
// 25 = 77.
TEST_F(CashBook, TheBookletsAreSettledAndSummed) {
    shop.add(data::carne::table,
             "tipo|valor|juros|pago|dt_emissao|dt_venc|obs_sn\n"
             "D|30|2|0|20260301|20260310|\n"
             "C|20|0|0|20260310|20260311|\n"
             "C|25|0|0|20260310|20260320|\n"
             "U|99|0|0|20260310|20260320|S");
    const std::string summary = analyticFlow(station, day, false).summary;
    EXPECT_THAT(summary, testing::EndsWith("\rC A R N E\rCARNE  - Dinheiro     32,00\r         Cheque       20,00\r"
                                           "         Ch.Pre       25,00\r                   --------------\r"
                                           "TOTAL                     77,00"));
    // All four are stored as paid, the one of 99 included, and the first with its interest: 30 +
    // 2.
    EXPECT_EQ(shop.column(data::carne::table, data::carne::pago), (std::vector<Decimal>{32, 20, 25, 99}));
}

TEST_F(CashBook, ClosingADayTwiceLeavesTheBookAsClosingItOnce) {
    const AnalyticFlow flow = analyticFlow(station, day, true);
    closeCashDay(station, day.first, flow.movements);
    const std::vector<std::string> once = bookRows();
    // No row of the fixture's book is dated the 10th, so the first closing replaces nothing and
    // the three rows stay beside the new ones.
    EXPECT_EQ(once.size(), 3 + flow.movements.size());
    // The title issued on the first is kept under its own date, with no branch.
    EXPECT_THAT(once, testing::Contains(" 01/03/2026 0100003 101,25 0,00"));
    EXPECT_THAT(once, testing::Contains("00 20/03/2026  7,00 0,00"));  // a later day stays

    // The flow is built anew after the first closing, as a second run of the report would do. The
    // rows dated the 1st are found again by their closing day alone.
    closeCashDay(station, day.first, analyticFlow(station, day, true).movements);
    EXPECT_EQ(bookRows(), once);
    // What the closing put in the book before the day is the next day's opening, once.
    const AnalyticFlow next = analyticFlow(station, {day.first + 1, day.first + 1}, false);
    // The opening of the 11th takes in the rows dated the 1st as well as those of the 10th. Had
    // the second closing doubled the former, the credits would be 101.25 too high.
    EXPECT_EQ(next.bookReceived, 1499 + "101.25"_d + 157);
    EXPECT_EQ(next.bookPaid, 120 + "122.5"_d);
}

// This report goes by payment date and by the amount paid, so the supplier's title counts with
// 75.40 and the customer's with 100, without its interest. The other branch's 55 and 33 are left
// out.
TEST_F(CashBook, TheCashMovementNumbersWhatWasPaidAndReceivedWithTheBalances) {
    const CashMovement movement = cashMovement(station, day);
    std::vector<std::string> lines;
    for (const WorkTable::Row& line : movement.lines.rows()) {
        lines.push_back(std::get<std::string>(line[movementLine::item]) + " " +
                        trim(std::get<std::string>(line[movementLine::history])) + " " +
                        formatAmount(std::get<Decimal>(line[movementLine::received])) + " " +
                        formatAmount(std::get<Decimal>(line[movementLine::paid])));
    }
    // The history is cut to its column: the supplier's name has 21 characters and loses the last.
    EXPECT_EQ(lines, (std::vector<std::string>{"0001 Luz 0,00 30,00", "0002 Troco do caixa 0,00 12,50",
                                               "0003 MALHARIA LITORAL LTD 0,00 75,40",  // what was paid of it
                                               "0004 Pago no balcao 40,00 0,00",        // the remark first
                                               "0005 PADARIA BOM PÃO LTDA 100,00 0,00"}));
    EXPECT_EQ(movement.opening(), 380);  // this branch only
    EXPECT_EQ(movement.received, 140);
    EXPECT_EQ(movement.paid, "117.9"_d);
    // 380 + 140 - 117.90.
    EXPECT_EQ(movement.closing(), "402.1"_d);
    EXPECT_EQ(movement.exitsInMoney, 30);
    EXPECT_EQ(movement.exitsInCheque, "12.5"_d);
}

// The carry-over puts two rows in place of the branch's past: 380 dated the day before, and the
// day's own 140 - 117.90 = 22.10. Branch 01 and the row of the 20th have to stay.
TEST_F(CashBook, CarryingTheBalanceOverTwiceKeepsTheDayAndTheOthers) {
    carryBalanceOver(station, day.first, cashMovement(station, day));
    const std::vector<std::string> once = bookRows();
    EXPECT_EQ(once, (std::vector<std::string>{"00 09/03/2026  380,00 0,00", "00 10/03/2026  22,10 0,00",
                                              "00 20/03/2026  7,00 0,00", "01 28/02/2026  999,00 0,00"}));
    // The opening reads only what lies before the day, so it finds the 380 of the 9th and not the
    // 22.10 of the 10th. This is why a second carry-over writes the same rows.
    const CashMovement again = cashMovement(station, day);
    EXPECT_EQ(again.opening(), 380);
    EXPECT_EQ(again.closing(), "402.1"_d);
    carryBalanceOver(station, day.first, again);
    EXPECT_EQ(bookRows(), once);
    // For the next day both rows lie before the range: 380 + 22.10.
    EXPECT_EQ(cashMovement(station, {day.first + 1, day.first + 1}).opening(), "402.1"_d);
}

TEST_F(CashBook, TheCarryOverTakesInTheAnalyticClosingsRowsOfItsBranchOnce) {
    // An analytic closing of the 5th left a row of this branch, which the opening of the 10th counts.
    shop.add(caixa::table, "emp|dt_emissao|receber|apagar|fechado\n00|20260305|50|0|20260305");
    const CashMovement movement = cashMovement(station, day);
    // 380 from February plus the 50 that the closing left.
    EXPECT_EQ(movement.opening(), 430);
    carryBalanceOver(station, day.first, movement);
    // 430 + 22.10. If the row of the 5th had stayed in the book beside the balance that already
    // includes it, this would be 502.10.
    EXPECT_EQ(cashMovement(station, {day.first + 1, day.first + 1}).opening(), "452.1"_d);
}

TEST_F(CashBook, ANegativeBalanceIsCarriedAsADebit) {
    shop.empty(caixa::table);
    // Nothing was paid or received on the 9th and the book is empty, so the movement handed over
    // is all zeros and the carry-over starts from a balance of 0.
    carryBalanceOver(station, day.first, cashMovement(station, {Date{2026, 3, 9}, Date{2026, 3, 9}}));
    shop.add(data::apagar::table, "emp|codigo|tipo|valor|pago|dt_emissao|dt_pag\n00|CAIXA|D|500|500|20260311|20260311");
    const CashRange next{Date{2026, 3, 11}, Date{2026, 3, 11}};
    carryBalanceOver(station, next.first, cashMovement(station, next));
    // The 500 paid on the 11th exceeds the receipts of none, so the difference goes to the debit
    // column as a positive amount. The zero row of the 10th is the balance brought forward.
    EXPECT_EQ(bookRows(), (std::vector<std::string>{"00 10/03/2026  0,00 0,00", "00 11/03/2026  0,00 500,00"}));
}

class CashForecastReport : public CashBook {
protected:
    // Day 31 tests the months that lack it, day 15 a plain one. The row of branch 01 must not
    // appear in any forecast.
    CashForecastReport() {
        shop.empty(data::previsao::table);
        shop.add(data::previsao::table,
                 "emp|dia|receber|apagar|historico\n00|31|0|100|Aluguel\n00|15|50|0|Renda\n01|05|9|9|");
    }
};

TEST_F(CashForecastReport, TheMonthlyForecastComesOnceAMonthOnItsDayOrTheMonthsLast) {
    const CashForecast forecast = cashForecast(station, {Date{2026, 3, 1}, Date{2026, 6, 30}});
    std::vector<std::string> days;
    days.reserve(forecast.days.size());
    for (const ForecastDay& due : forecast.days) {
        days.push_back(due.due.toString() + " " + formatAmount(due.receive) + " " + formatAmount(due.pay) + " " +
                       formatAmount(due.balance));
    }
    // Titles and forecast due on one day share a row: 31 March receives the open title of 200 and
    // pays the rent of 100. On the 10th only the unpaid 10 and 15 count. The balance runs on from
    // row to row, so a wrong amount shows in all rows after it.
    EXPECT_EQ(days, (std::vector<std::string>{
                        "05/03/2026 7,50 0,00 7,50",
                        "10/03/2026 25,00 0,00 32,50",
                        "13/03/2026 60,00 0,00 92,50",  // open titles only, at their value without interest
                        "14/03/2026 30,00 0,00 122,50",
                        "15/03/2026 50,00 0,00 172,50",
                        "31/03/2026 200,00 100,00 272,50",
                        "10/04/2026 0,00 80,00 192,50",
                        "15/04/2026 50,00 0,00 242,50",
                        "30/04/2026 0,00 100,00 142,50",  // the 31st in a month of 30 days
                        "15/05/2026 50,00 0,00 192,50",
                        "31/05/2026 0,00 100,00 92,50",
                        "15/06/2026 50,00 0,00 142,50",
                        "30/06/2026 0,00 100,00 42,50",
                    }));
    EXPECT_EQ(forecast.toReceive - forecast.toPay, forecast.days.back().balance);
    // Titles alone, without the forecast: 7.50 + 25 + 60 + 30 + 200. Of these only the one due on
    // the 5th is before the shop's day.
    EXPECT_EQ(forecast.dueReceivables, "322.5"_d);
    EXPECT_EQ(forecast.overdueReceivables, "7.5"_d);
}

TEST_F(CashForecastReport, WithTheDefaultsThirteenMonthsAreForeseen) {
    const CashForecast forecast = cashForecast(station, {station.day() - 365, station.day() + 365});
    const auto rents = std::ranges::count_if(forecast.days, [](const ForecastDay& due) { return due.pay == 100; });
    // The forecast starts in the month of the shop's day although the range starts a year earlier.
    // March 2026 to March 2027, both counted, makes thirteen rents.
    EXPECT_EQ(rents, 13);
    EXPECT_EQ(forecast.days.front().due, Date(2026, 3, 5));  // the overdue titles stand first
    EXPECT_EQ(forecast.overdueReceivables, "7.5"_d);
}

TEST_F(CashForecastReport, GivesNothingWhileATitleTableIsHeldElsewhereOrMissing) {
    {
        // The exclusive hold lasts until the end of this block. It has to be gone before the
        // second half, so that the missing receivables are then the only cause of the message.
        const Result<tables::Table> held = station.file(data::apagar::table).openExclusive();
        ASSERT_TRUE(held.ok());
        cashier.start([&] { showCashForecast(station); }).expectScreen("fluxo").enter().enter();
        cashier.expectMessage("Arquivo sendo usado em outro programa").expectFinished();
    }
    // A missing table is expected to give the same message as one in use, and again no preview.
    ASSERT_TRUE(shop.files().remove(station.file(data::receber::table).path()));
    cashier.start([&] { showCashForecast(station); }).expectScreen("fluxo").enter().enter();
    cashier.expectMessage("Arquivo sendo usado em outro programa").expectFinished();
}

// Runs the three reports through their screens with the keys a user would press; plain enters
// accept the dates proposed, which are the shop's day.
TEST_F(CashBook, TheCashReportsOpenFromTheirMenuAndRun) {
    cashier.start([&] { showCashMovementReport(station); }).expectScreen("movcaixa").enter().enter();
    cashier.expectText("Movimento de Caixa").expectText("Pago no balcao").press(Key::escape);
    cashier.expectMessageWith("Fechar o Caixa ?").answer(Answer::yes).expectFinished();
    // Answering yes ran the carry-over: the day's own movement of 22.10 is now in the book.
    EXPECT_THAT(bookRows(), testing::Contains("00 10/03/2026  22,10 0,00"));

    cashier.start([&] { showAnalyticFlow(station); }).expectScreen("fluanal").enter().enter().enter("N");
    cashier.expectText("SALDO NO CAIXA").press(Key::escape).expectMessageWith("Fechar o Caixa ?").answer(Answer::no);
    // The first date is moved back to the 9th and the last stays on the 10th. With two days in the
    // range, leaving the preview has to lead straight back to the screen, without the question.
    cashier.expectScreen("fluanal").enter("09032026").enter().enter("S").expectText("SALDO NO CAIXA");
    cashier.press(Key::escape).expectScreen("fluanal").press(Key::escape).expectFinished();  // no closing of two days

    cashier.start([&] { showCashForecast(station); }).expectScreen("fluxo").enter().enter();
    cashier.expectText("Fluxo de Caixa Sintético").press(Key::escape).expectScreen("fluxo");
}

}  // namespace
}  // namespace orvak::reports
