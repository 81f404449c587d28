/*
 * Runs the two cash reports over a small set of rows whose sums can be done by hand, and looks for
 * the finished lines in their text. GoogleTest builds the fixture afresh for each test, so a test
 * may add a booklet or empty a table without touching the next. Two tests also read a table back
 * afterwards, because the reports write to the shop as well as returning text.
 */
#include "finance/cash/cash_reports.h"

#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/carne.h"
#include "data/tables/fluxo.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Two days of payments and receipts, and a cash book that opens with 100,00.
class CashReports : public support::ShopTest {
protected:
    CashReports() {
        // Opening balance of branch 00: 150 - 50 = 100. The 999 of branch 01 must not reach it.
        shop.add(data::caixa::table, "emp|dt_emissao|receber|apagar\n00|20260301|150|50\n01|20260301|999|0");
        shop.add(data::apagar::table,
                 "emp|codigo|tipo|valor|pago|dt_emissao|dt_pag|historico\n"
                 "00|CAIXA|D|30|25|20260309|20260309|Luz\n"
                 "00|01001|U|80|80|20260301|20260310|");
        shop.empty(data::receber::table);
        // Only the first row has a payment date, so the movement lists it alone; the analytic flow
        // also counts the unpaid ones.
        shop.add(data::receber::table,
                 "emp|codigo|tipo|valor|pago|juros|dt_emissao|dt_venc|dt_pag|obsc|historico\n"
                 "00|0100001|D|40|40|0|20260310|20260310|20260310|Pago no balcao|\n"
                 "00|0100002|C|60|0|2|20260310|20260314|||\n"
                 "00|0100002|F|20|0|0|20260310|20260313|||\n"
                 "00|0100002|DC|10|0|0|20260310|20260310|||");
    }
    CashOptions options{.creditCaption = "Credito", .debitCaption = "Debito"};
};

TEST_F(CashReports, TheMovementListsEachDayWithItsBalances) {
    const std::vector<std::string> lines =
        splitLines(cashMovementReport(station, {Date{2026, 3, 9}, Date{2026, 3, 10}}, options));
    const std::string text = join(lines, "\n");
    EXPECT_THAT(text, HasSubstr(" M O V I M E N T O  D E  C A I X A       Periodo :09/03/2026 a 10/03/2026"));
    EXPECT_THAT(text, HasSubstr("     Data:09/03/2026"));
    EXPECT_THAT(text, HasSubstr("002 CAIXA   Luz"));
    EXPECT_THAT(text, HasSubstr("002 01001   MALHARIA LITORAL LTD"));
    EXPECT_THAT(text, HasSubstr("003 0100001 Pago no balcao"));
    EXPECT_THAT(text, HasSubstr("Saldo Anterior 08/03/2026          100,00"));
    // Each day starts from the balance before it: 100 - 25 = 75, then 75 + 40 - 80 = 35.
    EXPECT_THAT(text, HasSubstr("Saldo Atual    09/03/2026           75,00"));
    EXPECT_THAT(text, HasSubstr("Saldo Atual    10/03/2026           35,00"));
    // The payable is listed with what was paid, not its face value.
    EXPECT_THAT(text, Not(HasSubstr("30,00")));
    // The two payables and the one paid receivable.
    EXPECT_EQ(shop.rows(data::fluxo::table).size(), 3U);
}

TEST_F(CashReports, TheAnalyticFlowSumsTheLettersAndTheBooklets) {
    shop.add(data::carne::table, "tipo|valor|juros|pago|dt_emissao|dt_venc\nD|30|2|0|20260301|20260310");
    const CashFlowRequest request{{Date{2026, 3, 10}, Date{2026, 3, 10}}, "00", "00", false};
    const std::string text = join(splitLines(cashFlowReport(station, request, options)), "\n");
    // Line (D) is 40 of the D row plus 10 of the DC row, which also makes the cheque line at
    // sight. The C row falls due four days after issue, so it counts as term, with its interest:
    // 60 + 2 = 62.
    for (const char* line : {
             " F L U  X O   D E   C A I X A   A N A L I T I C O   Filial:00 ate 00",
             " VENDA A DINHEIRO     :(D)        50,00",
             " VENDA A VISTA CHEQUE :(C)        10,00",
             " VENDA A PRAZO CHEQUE :(C)        62,00",
             " V.FINANCEIRA VISTA 1 :(F)        20,00",
             "  ENTRADA NO CAIXA    :(D)        0,00",
             "  SAIDA   NO CAIXA    :(D)        30,00",
             "          SALDO NO CAIXA          112,00",
             "CARNE  - Dinheiro 32,00",
         }) {
        EXPECT_THAT(text, HasSubstr(line)) << line;
    }
    // The report stores the booklet's 30 + 2 in `pago`, which began at 0.
    EXPECT_EQ(shop.column(data::carne::table, data::carne::pago).front(), 32);
}

TEST_F(CashReports, WithoutMovementTheTotalStandsOnRowFiftySeven) {
    shop.empty(data::receber::table);
    const CashFlowRequest request{{Date{2026, 3, 11}, Date{2026, 3, 11}}, "00", "00", false};
    const std::vector<std::string> lines = splitLines(cashFlowReport(station, request, options));
    // Stops the test on a short report, before index 57, the 58th line, is read.
    ASSERT_GT(lines.size(), 57U);
    EXPECT_TRUE(lines[57].starts_with("Total"));
}

}  // namespace
}  // namespace orvak::finance
