/*
 * Checks the sales diary from its figures to the finished page. The fixture holds two days of one
 * branch plus rows that must not count, and the tests call salesDiary and salesDiaryText directly
 * or drive the screen. One test compares the whole page with a stored file; the others pin single
 * rules, such as the due list, the sellers' lines and the place of the check line.
 */
#include "reports/sales/sales_diary.h"

#include <fstream>
#include <sstream>

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class SalesDiaryReport : public support::ShopTest {
protected:
    SalesDiaryReport() {
        shop.empty(data::notasaid::table);
        // The 99 sits in slot 8, past the seven that count, and the last sale belongs to branch
        // 01. Sale 0000002 is the pending one, by its type "P".
        shop.add(data::notasaid::table,
                 "nota|data|emp|vendedor|tipo1|desconto|valor1|venc1|valor2|venc2|valor8|venc8\n"
                 "0000001|20260310|00|001|D|2|50|20260310|30|20260409|99|20260310\n"
                 "0000002|20260310|00|002|P|1|20|20260310||||\n"
                 "0000003|20260309|00|001|U|0|40|20260408||||\n"
                 "0000004|20260310|01|001|D|0|70|20260310||||");
        shop.empty(data::saida::table);
        // The transfer is pending, so its 3 x 5 = 15 counts in the pending goods only. The seller
        // " 01" starts with a space, which must keep 9 x 9 = 81 out of the goods.
        shop.add(data::saida::table,
                 "nota|datal|emp|vendedor|tipo_c_d|situacao|quantidade|unitario\n"
                 "0000001|20260310|00|001|C||2|25\n"
                 "0000001|20260310|00|001|C||1|32\n"
                 "0000001|20260310|00|001|D||1|10\n"
                 "0000002|20260310|00|002|C|P|1|21\n"
                 "TRANS01|20260310|00|001|C|P|3|5\n"
                 "0000003|20260309|00|001|C||1|40\n"
                 "0000003|20260309|00| 01|C||9|9\n"
                 "0000004|20260310|01|001|C||1|70");
        shop.empty(data::receber::table);
        // On 10 March 50 + 30 + 12.34 = 92.34 is receivable against 60 invoiced, so the page gets
        // its check line, with 12.34 for the day and 17.34 for the period.
        shop.add(data::receber::table,
                 "dt_emissao|emp|valor|pedido\n"
                 "20260310|00|50|0000001\n"
                 "20260310|00|30|0000001\n"
                 "20260310|00|12.34|\n"
                 "20260309|00|40|0000003\n"
                 "20260309|00|5|\n"
                 "20260310|01|1000|");
    }

    // Read in binary, so the line ends are compared as stored, and decoded like the program's own
    // files. A file that cannot be opened gives an empty text and fails the comparison.
    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }

    const Date ninth{2026, 3, 9};
    const Date tenth{2026, 3, 10};
};

// The expected page was laid out by hand from the rows of the fixture: never overwrite it with the program's output.
TEST_F(SalesDiaryReport, ThePageOfTwoDaysByRowAndColumn) {
    // Entering the second date is enough to run the report.
    cashier.start([&] { showSalesDiary(station); }).expectScreen("reldia").enter("09032026").enter("10032026");
    const std::string page = expected("sales_diary.txt");
    EXPECT_EQ(fromWindows1252(station.files().read(station.folders().company / "TESTE.TXT")), page);
    EXPECT_EQ(fromWindows1252(station.files().read(os::Path{"C:\\LER"} / "teste.txt")), page);
    EXPECT_EQ(shop.shell.commandLines(), std::vector<std::string>{"WORDPAD.EXE TESTE.TXT"});
    // The screen is back after WordPad was started, with the dates typed before.
    cashier.expectScreen("reldia").expectValue("Data Inicial", "09/03/2026").press(forms::Key::escape);
    cashier.expectFinished();
}

TEST_F(SalesDiaryReport, TheInvoicedOfTheDayIsTheDueTotalLessTheDaysPendingSales) {
    // The dues are 50 + 30 = 80, and the pending 20 comes off: 60.
    const SalesDiary twoDays = salesDiary(station, ninth, tenth);
    EXPECT_EQ(twoDays.dueTotal, 80);  // the pending sale is not among the day's dues
    EXPECT_EQ(twoDays.dayInvoiced, 60) << "and is taken off all the same, as over one day";
    // Here the pending 20 joins the dues, 80 + 20 = 100, and its discount joins the day's: 2 + 1 =
    // 3.
    const SalesDiary oneDay = salesDiary(station, tenth, tenth);
    EXPECT_EQ(oneDay.dueTotal, 100);  // here it is
    EXPECT_EQ(oneDay.dayInvoiced, 80);
    EXPECT_EQ(oneDay.dayDiscounts, 3);
    EXPECT_EQ(oneDay.periodInstalments, 100);  // slot 8 never counts
}

TEST_F(SalesDiaryReport, TheSellersSummaryHasTheDayAndThePeriod) {
    const SalesDiary diary = salesDiary(station, ninth, tenth);
    // Two sellers and the totals line: the seller of branch 01's sale adds nothing, and neither
    // does the code " 01".
    ASSERT_EQ(diary.sellers.size(), 3U);
    const SellerDay& first = diary.sellers[0];
    EXPECT_EQ(first.seller, "001");
    EXPECT_EQ(first.sales, 1);
    EXPECT_EQ(first.cash, 50);
    EXPECT_EQ(first.credit, 30);
    // Sold pieces are 2 + 1 + 3 = 6, less 1 returned.
    EXPECT_EQ(first.pieces, 5);  // three sold, three moved, one returned
    // The period adds the 40 of 9 March to 50 + 30. It is due on 8 April, thirty days later, so
    // the period's cash stays at 50.
    EXPECT_EQ(first.periodTotal, 120);
    EXPECT_EQ(first.periodCash, 50);
    EXPECT_EQ(diary.sellers[2].seller, "Tot");
    EXPECT_EQ(diary.sellers[2].periodTotal, 140);
}

TEST_F(SalesDiaryReport, ALongDueListRunsPastTheFiguresAndTheCheckLineFollowsIt) {
    std::string headers = "nota|data|emp|vendedor|tipo1|valor1|venc1";
    // Sixteen dates in April join the fixture's 10 March and 9 April. The 9th is shared, so the
    // list has 17 rows, from row 8 to row 24.
    for (int day = 1; day <= 16; ++day)
        headers += format("\n{:07}|20260310|00|001|D|{}|202604{:02}", 100 + day, day, day);
    shop.add(data::notasaid::table, headers);
    const std::vector<std::string> rows = splitLines(salesDiaryText(salesDiary(station, ninth, tenth)));
    ASSERT_EQ(rows.size(), 27U);
    EXPECT_EQ(rows[21].substr(1, 10), "13/04/2026");  // after the tenth of March
    // The fixed figures keep their rows and share them with the due list.
    EXPECT_EQ(rows[21].substr(28, 12), "Acum.Receber");
    EXPECT_EQ(rows[22].substr(28, 13), "Ac. Pendencia");
    EXPECT_EQ(rows[24].substr(1, 10), "16/04/2026");
    EXPECT_TRUE(rows[25].empty());
    // The last due row is 24, so the check line goes to 26 and leaves row 25 empty.
    EXPECT_TRUE(rows[26].starts_with(" Incluido no C. Receber no dia(Sem venda)"));
}

TEST_F(SalesDiaryReport, OverSeveralDaysReceivablesThatMatchTheInvoicedBringNoCheckLine) {
    shop.empty(data::receber::table);
    // 50 + 10 equals the 60 invoiced, so there is no difference to report.
    shop.add(data::receber::table, "dt_emissao|emp|valor|pedido\n20260310|00|50|0000001\n20260310|00|10|0000001");
    const std::string page = salesDiaryText(salesDiary(station, ninth, tenth));
    EXPECT_THAT(page, testing::HasSubstr("Faturado Dia       60,00"));
    EXPECT_THAT(page, testing::Not(testing::HasSubstr("Incluido no C. Receber")));
}

TEST_F(SalesDiaryReport, AnEmptyPeriodIsAPageOfZerosWithoutTheCheckLine) {
    const std::vector<std::string> rows =
        splitLines(salesDiaryText(salesDiary(station, Date(2026, 1, 1), Date(2026, 1, 2))));
    // Row 22, the last with a fixed figure, ends the page, which makes 23 rows.
    EXPECT_EQ(rows.size(), 23U);
    // With no dues, row 8 holds only the label at column 55.
    EXPECT_EQ(rows[8].find_first_not_of(' '), 55U);
}

}  // namespace
}  // namespace orvak::reports
