/*
 * Holds the commissions worked out from the sales tables against those that the analytic report
 * shows at its screen, for one small March of two sellers. The fixture fills the tables,
 * reported() drives the screen and parses the preview, and commissionFaults compares the two
 * sides. The fault tests start from a report that agrees and then change one side, so the faults
 * they count come from that change alone.
 */
#include "year/commissions.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/venda.h"
#include "reports/commissions.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

/// Two sellers' March: cash and instalments with their titles, a sale without one, one that did not post, one kept
/// pending, one of April, and a return of the counter's sale taken back by the other seller.
class MonthsCommissions : public support::ShopTest {
protected:
    MonthsCommissions() {
        shop.empty(data::venda::table);
        shop.add(data::venda::table, "numero|nome|comissao\n000|LOJA|2\n001|CARLOS PEREIRA|5");
        shop.empty(data::notasaid::table);
        // Only 0100001 and 0100002 count as sales: 0100003 has no receivable, 0100004 has baixaf
        // N, 0100005 has tipo1 P and 0100006 is dated 1 April. The last row is the return: its
        // chaveref K1 leads to 0100001, so it lowers seller 000 although it carries seller 001.
        shop.add(data::notasaid::table,
                 "emp|nota|cliente|vendedor|data|valor1|tipo1|tipo|total|cd_fiscal|chavenf|chaveref|baixaf\n"
                 "00|0100001|0100001|000|20260302|18.75|D|C|18.75|5102|K1||S\n"
                 "00|0100002|0100001|001|20260303|36.25|A|C|36.25|5102|||S\n"
                 "00|0100003|0100001|001|20260304|50|A|C|50|5102|||S\n"
                 "00|0100004|0100001|000|20260305|40|D|C|40|5102|||N\n"
                 "00|0100005|0100001|000|20260305|30|P|C|30|5102|||S\n"
                 "00|0100006|0100001|000|20260401|20|D|C|20|5102|||S\n"
                 "00|0100007|0100001|001|20260306|7.50|D|C|7.50|1202||K1|N");
        shop.empty(data::receber::table);
        // The part after the sale's number follows either / or \, and both forms must lead to the
        // sale, or 0100002 would drop out of the totals.
        shop.add(data::receber::table,
                 "emp|numero|codigo|valor\n00|0100001/1|0100001|18.75\n00|0100002\\1|0100001|36.25\n"
                 "00|0100004/1|0100001|40\n00|0100005/1|0100001|30\n00|0100006/1|0100001|20");
    }

    /// The analytic report of March, read from its preview as the year reads it.
    SellersTotals reported() {
        cashier.start([&] { reports::showAnalyticCommissions(station); }).expectScreen("f_comis");
        // The period is typed out here, so it must change together with first and last, or the two
        // sides cover different months.
        cashier.fill("Data Inicial ", "01/03/2026").fill("Data Final", "31/03/2026").click("Gerar Relatório");
        cashier.expectScreen("preview");
        SellersTotals totals;
        for (const forms::ControlSnapshot& control : cashier.screen().controls) {
            if (control.kind == forms::ControlSnapshot::Kind::viewer) totals = reportedCommissions(control.value);
        }
        cashier.stop();
        return totals;
    }

    Date first{2026, 3, 1};
    Date last{2026, 3, 31};
};

TEST_F(MonthsCommissions, TheReportShowsWhatTheSalesEarn) {
    // 18,75 at 2 % less the 7,50 returned (0,375 and 0,15, each to the cent); 36,25 at 5 %, 1,8125.
    const SellersTotals expected{{"000", {Decimal::parse("11.25").value(), Decimal::parse("0.23").value()}},
                                 {"001", {Decimal::parse("36.25").value(), Decimal::parse("1.81").value()}}};
    EXPECT_EQ(expectedCommissions(station, first, last), expected);
    EXPECT_EQ(reported(), expected);
    EXPECT_TRUE(commissionFaults(reported(), expected).empty());
}

TEST_F(MonthsCommissions, ASaleThatTheReportLeftOutIsAFault) {
    // Read before the receivable is added, so the report lacks 0100003 while the expected side
    // gains it: 36.25 + 50 = 86.25, and 1.81 + 2.50 = 4.31.
    const SellersTotals shown = reported();
    shop.add(data::receber::table, "emp|numero|codigo|valor\n00|0100003/1|0100001|50");
    const std::vector<std::string> faults = commissionFaults(shown, expectedCommissions(station, first, last));
    ASSERT_EQ(faults.size(), 1U);
    EXPECT_EQ(faults.front(),
              "the commissions of the seller 001 show 36.25 sold and 1.81 earned, but the sales make 86.25 and 4.31");
}

TEST_F(MonthsCommissions, ASellerOnOneSideOnlyIsAFault) {
    SellersTotals shown = reported();
    // Seller 000 now stands only in the sales and 002 only in the report, while 001 still agrees:
    // two faults.
    shown.erase("000");
    shown["002"] = {Decimal{5}, Decimal{}};
    EXPECT_EQ(commissionFaults(shown, expectedCommissions(station, first, last)).size(), 2U);
}

}  // namespace
}  // namespace orvak::year
