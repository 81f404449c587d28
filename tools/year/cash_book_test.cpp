/*
 * Runs closingFaults over two days whose notes, titles and report files agree as the fixture
 * writes them. The tests of faults then add titles or rewrite a report, and compare the complete
 * list that comes back. No balance is known before the first day, so its opening is not held
 * against an earlier closing.
 */
#include "year/cash_book.h"

#include "data/tables/apagar.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

/// Two closed days: each sold 10,00 in cash and paid 2,00 from the drawer, and left 5,00 in it for the next; the
/// book keeps the change of the last day alone.
class CashBook : public support::ShopTest {
protected:
    // The cash in each report is what came in, less what was paid, plus the opening, less the
    // change left: 10 - 2 + 0 - 5 = 3 on the first day and 10 - 2 + 5 - 5 = 8 on the second.
    CashBook() {
        shop.empty(data::notasaid::table);
        shop.add(data::notasaid::table,
                 "emp|nota|data|total|cd_fiscal\n00|0100001|20260309|10|5102\n"
                 "00|0100002|20260310|10|5102");
        shop.empty(data::receber::table);
        shop.add(data::receber::table,
                 "emp|numero|codigo|tipo|valor|dt_emissao\n00|0100001/1|0000000|D|10|20260309\n"
                 "00|0100002/1|0000000|D|10|20260310");
        shop.empty(data::apagar::table);
        shop.add(data::apagar::table,
                 "emp|codigo|tipo|valor|dt_emissao\n00|CAIXA|D|2|20260309\n"
                 "00|CAIXA|D|2|20260310\n00|CAIXA|S|5|20260310");
        report(9, "0,00", "3,00");
        report(10, "5,00", "8,00");
    }

    /// The lines of the day's closing report that the check reads.
    void report(int day, const std::string& opening, const std::string& cash) {
        // The labels must stay as closingFaults searches for them, with the amount last on its
        // line. Sales of 10,00 and a closing balance of 5,00 are the same for both days.
        const std::string text = "\r\n SALDO ANTERIOR       :           " + opening +
                                 "\r\n          TOTAL VENDA             10,00\r\n       DINHEIRO       :(D)        " +
                                 cash + "\r\nSALDO DE CAIXA                     5,00\r\n";
        // A day written again goes to the same path, so it still has the single report that the
        // check demands.
        shop.files().write(station.folders().company / format("fech{:02}0301", day), text);
    }

    std::vector<std::string> faults() {
        long long closings = 0;
        std::optional<Decimal> balance;
        std::vector<std::string> found = closingFaults(station, Date{2026, 3, 9}, 2, closings, balance);
        // A report is counted once its totals have been found, so 2 means that both days were
        // really compared.
        EXPECT_EQ(closings, 2);
        return found;
    }
};

TEST_F(CashBook, EachClosingHoldsTheDaysCashWithTheChangeOfTheDayBefore) {
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(CashBook, ACashPaymentThatTheClosingMissedIsAFault) {
    // The extra payment lowers the second day's books from 8 to 6.50, while its report still says
    // 8.
    shop.add(data::apagar::table, "emp|codigo|tipo|valor|dt_emissao\n00|CAIXA|D|1.50|20260310");
    EXPECT_EQ(faults(),
              std::vector<std::string>{"the closing of 10/03/2026 reports cash of 8.00, but the books hold 6.50"});
}

TEST_F(CashBook, AnOpeningThatIsNotTheChangeOfTheDayBeforeIsAFault) {
    // The cash is lowered together with the opening, 10 - 2 + 4 - 5 = 7, so the drawer still adds
    // up and the opening alone is wrong.
    report(10, "4,00", "7,00");
    EXPECT_EQ(faults(), std::vector<std::string>{
                            "the closing of 10/03/2026 reports an opening balance of 4.00, but the books hold 5.00"});
}

TEST_F(CashBook, ABookThatKeepsAnEarlierChangeOrAnotherIsAFault) {
    // The drawer's cash is worked out from the balances in the reports, not from these type "S"
    // rows, so the daily comparisons stay quiet. The second row adds to the 5 already there and
    // makes 6.
    shop.add(data::apagar::table, "emp|codigo|tipo|valor|dt_emissao\n00|CAIXA|S|5|20260309\n00|CAIXA|S|1|20260310");
    EXPECT_EQ(faults(),
              (std::vector<std::string>{"the cash book still holds 5.00 left in the drawer on 09/03/2026",
                                        "the cash book holds 6.00 left in the drawer on 10/03/2026, but its closing "
                                        "reports 5.00"}));
}

}  // namespace
}  // namespace orvak::year
