/*
 * Runs the commission reports over a small set of sales, returns, receivables and item lines, and
 * compares their rows and totals with fixed figures. The fixture's constructor fills the tables,
 * so a test can change a filter or a setting for itself alone. Most tests turn the report rows
 * into short strings, so that one comparison covers which sales count, in what order and for how
 * much. The screen tests type, click and read as a cashier would. A second fixture builds on the
 * first, adds sales and replaces the item lines for the report by product.
 */
#include "reports/commissions.h"

#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using support::Key;

/// Three sellers' sales of early March: a sale without a receivable stored before its seller's other sale of the day,
/// a sale that did not post to the receivables, instalments only in the slots past 12, a pending sale, another
/// branch's sale, and two returns, one of them of a sale of the period that has a receivable of its own.
class Commissions : public support::ShopTest {
protected:
    Commissions() {
        shop.empty(data::venda::table);
        // The three rates differ, so a figure tells whose rate was used: the return of 30 costs
        // 1,50 at the 5 of seller 001 and would cost 3,00 at the 10 of seller 003.
        shop.add(data::venda::table, "numero|nome|comissao\n001|ANA|5\n002|BRUNO|2\n003|CAIO|10");
        shop.empty(data::notasaid::table);
        // The stored order matters: 0000102 stands before 0000101, with the same day and seller,
        // so a daily report that stopped at a day's first header would lose the 100. Return
        // 0000106 names K1, the `chavenf` of 0000101, and so goes to seller 001 though its own
        // seller is 003; the K9 of 0000107 matches no header.
        shop.add(data::notasaid::table,
                 "emp|nota|cliente|vendedor|data|datal|valor1|valor13|tipo1|tipo|total|cd_fiscal|chavenf|chaveref|"
                 "baixaf|comissao|romaneio|nf_fiscal|icmsubst\n"
                 "00|0000102|0100002|001|20260305|20260305|50|0|C||50|5102|||S|1||000048|0\n"
                 "00|0000101|0100001|001|20260305|20260305|100|0|D||100|5102|K1||S|3||000049|4\n"
                 "00|0000103|0100003|002|20260306|20260306|200|0|U||200|5102|||N|0||000051|0\n"
                 "00|0000104|0100001|002|20260307|20260307|0|80|D||80|5102|||S|0||000052|0\n"
                 "00|0000105|0100001|003|20260307|20260307|40|0|P||40|5102|||S|0||000053|0\n"
                 "00|0000106|0100001|003|20260308|20260308|30|0|D||30|1202||K1|S|7||000050|0\n"
                 "00|0000107|0100002|002|20260309|20260309|10|0|D||10|1202||K9|S|0||000054|0\n"
                 "01|0000108|0100001|001|20260309|20260309|70|0|D||70|5102|||S|0||000055|0\n"
                 "00|0000109|0100001|001|20260310|20260310|60|0|C||60|5102|||S|0|0000001|000056|0");
        shop.empty(data::receber::table);
        // The first seven characters tie a receivable to its sale, so 0000101/1 and 0000101/2 both
        // belong to 0000101. 0000102 has none and fails rule 10, while 0000103 has one in spite of
        // its `baixaf` N, which keeps rules 7 and 10 apart. 0000101/2 is paid after the period,
        // though its sale lies within it.
        shop.add(data::receber::table,
                 "emp|numero|codigo|valor|dt_emissao|dt_venc|dt_pag\n"
                 "00|0000101/1|0100001|50|20260305|20260306|20260306\n"
                 "00|0000101/2|0100001|50|20260305|20260320|20260320\n"
                 "00|0000103/1|0100003|200|20260306|20260406|\n"
                 "00|0000104/1|0100001|80|20260307|20260407|\n"
                 "00|0000105/1|0100001|40|20260307|20260407|\n"
                 "00|0000106/1|0100001|30|20260308|20260308|20260308\n"
                 "00|0000109/1|0100001|60|20260310|20260410|");
        shop.empty(data::saida::table);
        // Sale 0000101 has 2 pieces marked C and 1 marked D, so an expected 2 shows that a sale
        // counts its C lines. The return has a single D line and is still expected with -1.
        shop.add(data::saida::table,
                 "emp|nota|cliente|vendedor|tipo_c_d|quantidade|datal|codigo\n"
                 "00|0000101|0100001|001|C|2|20260305|1001\n"
                 "00|0000101|0100001|001|D|1|20260305|1002\n"
                 "00|0000106|0100001|003|D|1|20260308|1001\n"
                 "00|0000109|0100001|001|C|3|20260310|1001");
    }

    CommissionFilters filters{Date{2026, 3, 1}, Date{2026, 3, 10}, "001", "003", "", ""};

    // `std::get` throws when the cell holds another type, so a column that changes its type fails
    // the test.
    static std::string amount(const print::Value& value) { return formatAmount(std::get<Decimal>(value)); }
    static std::string text(const print::Value& value) { return std::get<std::string>(value); }
};

// Five headers drop out: 0000102 has no receivable, 0000103 did not post, 0000104 has its 80 only
// in `valor13`, 0000105 is pending and 0000108 is of branch 01. Return 0000106 has a receivable,
// yet must not appear as a sale of seller 003 as well.
TEST_F(Commissions, TheAnalyticReportChargesEachReturnOnceToTheSellerOfTheReturnedSale) {
    using namespace analyticLine;
    const CommissionReport report = analyticCommissions(station, filters);
    std::vector<std::string> rows;
    // The column names come from the `using namespace` of this test. The layouts differ in order
    // (`day` is 7 here and 4 in the daily one), so the namespace must match the report being read.
    for (const WorkTable::Row& row : report.table.rows()) {
        rows.push_back(text(row[seller]) + " " + text(row[sale]) + " " + trim(text(row[customerName])) + " " +
                       amount(row[value]) + " " + amount(row[commission]) + " " + amount(row[pieces]));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "001 0000101 ANA PAULA RIBEIRO 100,00 5,00 2,00",  // the pieces that left the stock
                        "001 0000109 ANA PAULA RIBEIRO 60,00 3,00 3,00",
                        "001 0000106 ANA PAULA RI [DEVOLUCAO] -30,00 -1,50 -1,00",  // at the seller's own rate
                        "002 0000107 JOÃO BATISTA [DEVOLUCAO] -10,00 -0,20 0,00",   // no sale of its key: its own
                    }));
    // 100 + 60 - 30 - 10 is 120; the commissions are 5 + 3 - 1,50 - 0,20 = 6,30, and the pieces 2
    // + 3 - 1 + 0 = 4.
    EXPECT_EQ(report.totals.values, 120);
    EXPECT_EQ(report.totals.commissions, Decimal::parse("6.3").value());
    EXPECT_EQ(report.totals.pieces, 4);
    // The same report twice gives the same pieces.
    EXPECT_EQ(analyticCommissions(station, filters).totals.pieces, 4);
}

TEST_F(Commissions, WithTheRatesOfTheSalesAReturnTakesItsOwn) {
    shop.config(data::config::cominf, "S");
    const CommissionReport report = analyticCommissions(station, filters);
    // 0000101 earns 3 percent of 100 and 0000109 nothing; return 0000106 takes its own 7 percent
    // of 30, which is 2,10, and not the 3 percent of the sale it returns.
    EXPECT_EQ(report.totals.commissions, 3 + 0 - Decimal::parse("2.1").value() - 0);
}

TEST_F(Commissions, ASellersDayCountsEachSaleThatHasAReceivable) {
    using namespace dailyLine;
    std::vector<std::string> rows;
    const WorkTable table = dailyCommissions(station, filters);
    for (const WorkTable::Row& row : table.rows()) {
        rows.push_back(text(row[seller]) + " " + std::get<Date>(row[day]).toString() + " " + text(row[sale]) + " " +
                       amount(row[value]) + " " + amount(row[commission]) + " " + amount(row[pieces]));
    }
    // The returns come after the sales, so the sellers start again at 001. Sales show their
    // `nota`, but returns their `nf_fiscal`, 000050 for 0000106.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "001 05/03/2026 0000101 100,00 5,00 2,00",  // the day's first sale had no receivable
                        "001 10/03/2026 0000109 60,00 3,00 3,00",
                        "002 06/03/2026 0000103 200,00 4,00 0,00",  // posted to no receivable, and counted
                        "001 08/03/2026 000050 -30,00 -1,50 -1,00",
                        "002 09/03/2026 000054 -10,00 -0,20 0,00",
                    }));
}

TEST_F(Commissions, ThePeriodTotalsShareTheWholeOfTheSales) {
    using namespace periodLine;
    // 160 of 360 is 44,44 percent and 200 is 55,56. The lambda also checks the grand total, so
    // each choice of filters has to reach the same 360.
    const auto shares = [&](const CommissionFilters& chosen) {
        const PeriodCommissions result = periodCommissions(station, chosen);
        std::vector<std::string> rows;
        for (const WorkTable::Row& row : result.table.rows()) {
            rows.push_back(text(row[seller]) + " " + amount(row[value]) + " " + amount(row[share]) + " " +
                           amount(row[commission]));
        }
        EXPECT_EQ(result.grandTotal, 360);
        return rows;
    };
    // The return 0000106 has a receivable, and still counts for nobody.
    EXPECT_EQ(shares(filters), (std::vector<std::string>{"001 160,00 44,44 8,00", "002 200,00 55,56 4,00"}));
    // The payment type narrows the rows but not the whole they are measured against: 60 is 16,67
    // percent of 360. 0000102 is a C too, but has no receivable, and seller 002 gets no row at
    // all.
    CommissionFilters cheques = filters;
    cheques.paymentType = "C";
    EXPECT_EQ(shares(cheques), (std::vector<std::string>{"001 60,00 16,67 3,00"}));
}

TEST_F(Commissions, ByBillEveryInstalmentPaidInThePeriodLessTheSubstitutionOnTheFirst) {
    using namespace billLine;
    std::vector<std::string> rows;
    const WorkTable table = billCommissions(station, filters);
    for (const WorkTable::Row& row : table.rows()) {
        rows.push_back(text(row[seller]) + " " + text(row[sale]) + " " + trim(text(row[bill])) + " " +
                       amount(row[value]) + " " + amount(row[substitution]) + " " + amount(row[commission]));
    }
    // The substitution comes off before the rate: (50 - 4) at 5 percent is 2,30. 0000101/2 was
    // paid after the period and gives no row. The bill of return 0000106 counts for its own
    // seller, 30 at 10 percent.
    EXPECT_EQ(rows, (std::vector<std::string>{"001 000049 0000101/1 50,00 4,00 2,30",
                                              "003 000050 0000106/1 30,00 0,00 3,00"}));
}

TEST_F(Commissions, ByLoadListOnlyItsSales) {
    // 0000109 is the one sale with this list, and its 60 at 5 percent gives 3.
    filters.loadList = "0000001";
    const CommissionReport report = loadListCommissions(station, filters);
    ASSERT_EQ(report.table.size(), 1U);
    EXPECT_EQ(report.totals.commissions, 3);
    EXPECT_EQ(report.totals.pieces, 3);
}

TEST_F(Commissions, TheScreensRunFromTheirFieldsAndButtons) {
    cashier.start([&] { showAnalyticCommissions(station); }).expectScreen("f_comis");
    cashier.expectValue("Vendedor Inicial", "001").expectValue("Vendedor Final", "003");
    // Thirty days back from 10/03/2026, the day of the shop, is 08/02/2026.
    cashier.expectValue("Data Inicial ", "08/02/2026");
    cashier.fill("Data Inicial ", "01/03/2026").click("Gerar Relatório").expectText("[DEVOLUCAO]");
    // The analytic reports print their dates with two-digit years.
    cashier.expectText("Período: 01/03/26 a 10/03/26").expectText("05/03/26");
    // The first escape leaves the report for the screen, the second ends the screen.
    cashier.press(Key::escape).expectScreen("f_comis").press(Key::escape).expectFinished();

    cashier.start([&] { showBillCommissions(station); }).expectScreen("fdup").fill("Data Inicial ", "01/03/2026");
    cashier.fill("Romaneio", "").enter().expectText("0000101/1").expectText("Período: 01/03/26 a 10/03/26");
    // From the first report on, the screen too shows two-digit years, and takes them.
    cashier.press(Key::escape).expectScreen("fdup").expectValue("Data Inicial ", "08/02/26");
    cashier.expectValue("Data Final", "10/03/26").fill("Data Inicial ", "01/03/26").fill("Romaneio", "").enter();
    cashier.expectText("0000101/1").expectText("Período: 01/03/26 a 10/03/26").press(Key::escape);
    cashier.expectScreen("fdup").press(Key::escape).expectFinished();
    // Opened anew, the screen shows four-digit years again: the short form lasts as long as the
    // screen that ran the report.
    cashier.start([&] { showBillCommissions(station); }).expectValue("Data Inicial ", "08/02/2026");
    cashier.press(Key::escape).expectFinished();

    cashier.start([&] { showPeriodCommissions(station); }).expectScreen("fcodiat").fill("Data Inicial ", "01/03/2026");
    cashier.fill("Data Final", "10/03/2026").fill("Vendedor Inicial", "001").fill("Vendedor Final", "003");
    cashier.fill("Romaneio", "").enter("C").expectText("Total de Comissão por Período").press(Key::escape);
    // Unlike `fdup`, this screen keeps its four-digit years after a report.
    cashier.expectScreen("fcodiat").expectValue("Data Final", "10/03/2026").press(Key::escape).expectFinished();
}

TEST_F(Commissions, AfterARunTheSellerRangeStartsAgainWithoutTheNamesOfTheOneRun) {
    cashier.start([&] { showDailyCommissions(station); }).expectScreen("f_c_sit");
    cashier.fill("Data Inicial ", "01/03/2026").fill("Vendedor Inicial", "002").fill("Vendedor Final", "002");
    cashier.expectText("BRUNO").click("Gerar Relatório").press(Key::escape).expectScreen("f_c_sit");
    cashier.expectValue("Vendedor Inicial", "001").expectValue("Vendedor Final", "003");
    EXPECT_FALSE(cashier.screen().shows("BRUNO")) << "no name stands beside a code that is not its own";
    cashier.fill("Vendedor Inicial", "003").expectText("CAIO").press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports

namespace orvak::reports {
namespace {

/// Lines of three sales: one with a discount, one with a line coming back, and lines that never count.
class ProductCommissions : public Commissions {
protected:
    // The base constructor has already run and its headers stay, but emptying `saida` takes away
    // their item lines, so they give this report nothing.
    ProductCommissions() {
        shop.empty(data::saida::table);
        // The discount of 0000201 is `desconto` plus `descprom`, 6 + 4 = 10, a tenth of the 100
        // its lines add up to.
        shop.add(data::notasaid::table,
                 "emp|nota|cliente|vendedor|data|tipo|total|desconto|descprom\n"
                 "00|0000201|0100001|001|20260305||90|6|4\n"
                 "00|0000202|0100002|002|20260306||100|0|0\n"
                 "00|0000203|0100002|002|20260306|O|100|0|0");
        // The lines at 99 must stay out: one has `situacao` P, one belongs to 0000203 with `tipo`
        // O, and one is of branch 01. Their rate of 9 would also upset the averages. The * line
        // counts like a C line, and the D line is taken off.
        shop.add(data::saida::table,
                 "emp|nota|cliente|vendedor|tipo_c_d|quantidade|unitario|comissao|situacao|desconto|codigo\n"
                 "00|0000201|0100001|001|C|1|50|2||-3|1001\n"
                 "00|0000201|0100001|001|*|2|25|0||0|1002\n"
                 "00|0000202|0100002|002|C|4|25|3||0|1001\n"
                 "00|0000202|0100002|002|D|1|20|1||0|1002\n"
                 "00|0000202|0100002|002|C|1|99|9|P|0|1001\n"
                 "00|0000203|0100002|002|C|1|99|9||0|1001\n"
                 "01|0000202|0100002|002|C|1|99|9||0|1001");
    }

    ProductCommissionFilters products{Date{2026, 3, 1}, Date{2026, 3, 10}, "001", "003", "", "", "", ""};

    std::vector<std::string> rows(const ProductCommissionFilters& chosen) {
        using namespace productLine;
        const WorkTable table = productCommissions(station, chosen);
        std::vector<std::string> shown;
        for (const WorkTable::Row& row : table.rows()) {
            shown.push_back(text(row[seller]) + " " + text(row[sale]) + " " + amount(row[value]) + " " +
                            amount(row[rate]) + " " + amount(row[commission]));
        }
        return shown;
    }
};

TEST_F(ProductCommissions, EachSaleAtTheAverageRateOfItsLinesNetOfItsDiscount) {
    // 50 and 50 less a tenth each; 100 less the 20 coming back, at (3 + 1) / 2.
    EXPECT_EQ(rows(products), (std::vector<std::string>{"001 0000201 90,00 1,00 0,90", "002 0000202 80,00 2,00 1,60"}));
    // The first line's share of the discount is 5, so a report that stored it would replace this
    // -3.
    EXPECT_EQ(shop.column(data::saida::table, data::saida::desconto).front(), -3) << "the report writes nothing";
}

TEST_F(ProductCommissions, ProductBoundsApplyEachOnItsOwn) {
    ProductCommissionFilters upTo = products;
    upTo.lastProduct = "1001";
    // The line keeps its tenth of the whole sale's discount, 50 less 5, although the other line is
    // left out. The average covers just the lines within the bound, so the rate is 2 and not 1.
    EXPECT_EQ(rows(upTo), (std::vector<std::string>{"001 0000201 45,00 2,00 0,90", "002 0000202 100,00 3,00 3,00"}));
    ProductCommissionFilters from = products;
    from.firstProduct = "1002";
    // With only the returned line in range the sale turns negative, and a rate of 0 still gives a
    // row.
    EXPECT_EQ(rows(from), (std::vector<std::string>{"001 0000201 45,00 0,00 0,00", "002 0000202 -20,00 1,00 -0,20"}));
}

}  // namespace
}  // namespace orvak::reports
