/*
 * Runs both transfer reports on a small invented shop and checks their text, their page breaks and
 * the screens that start them. The fixture fills the tables for each test with rows that belong in
 * the reports and rows that must stay out. Tests that need other entries empty that table first
 * and leave the transfers as they are.
 */
#include "reports/transfer_reports.h"

#include <fstream>
#include <sstream>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

/// A week of entries, one of them a transfer received, and of transfers to branches 01 and 02.
class TransferReports : public support::ShopTest {
protected:
    TransferReports() {
        shop.empty(data::estoque::table);
        // Code 9999 is not registered, so its transfer prints with a blank description; entry 1003
        // needs no product, because entries carry their own `desc`.
        shop.add(data::estoque::table, "emp|codigo|desc\n00|1001|CAMISA POLO\n00|1002|BERMUDA");
        shop.empty(data::entra::table);
        // Three of the six entries are listed, 6 + 3 + 0.5 = 9.5. The "ENCE" row, the row of
        // company 01 and the one of 10 March stay out.
        shop.add(data::entra::table,
                 "emp|codigo|desc|quant_e|hora|n_fiscal|dataen\n"
                 "00|1001|CAMISA|6|10:00:00|000123|20260302\n"
                 "00|1002|BERMUDA TRANSFERIDA|3|11:00:00|TRANS01|20260303\n"
                 "00|1003|ACERTADO|0.5||ACERTO|20260303\n"
                 "00|1001|FECHAMENTO|9||ENCE|20260303\n"
                 "01|1001|OUTRA EMPRESA|9||000124|20260303\n"
                 "00|1001|FORA DO PERIODO|9||000125|20260310");
        // Three transfers are listed, 2 + 1.5 + 1 = 4.5: branch 01 gets 1.5 and branch 02 gets 3.
        // The ordinary note, the row of company 01 and the one of 10 March stay out.
        shop.add(data::saida::table,
                 "emp|nota|codigo|quantidade|cliente|datal\n"
                 "00|TRANS|1002|2|02|20260305\n"
                 "00|0000001|1002|5|0100001|20260305\n"
                 "00|TRANS01|1001|1.5|01|20260306\n"
                 "01|TRANS|1001|7|01|20260306\n"
                 "00|TRANS|9999|1|02|20260307\n"
                 "00|TRANS|1001|8|01|20260310");
    }

    const Date first{2026, 3, 1};
    const Date last{2026, 3, 9};

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        // Binary mode keeps control codes and line ends as they are stored.
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected files were written by hand from the reports' lines: never overwrite one with the program's output.
TEST_F(TransferReports, ListEntriesAndTransfersByteForByte) {
    EXPECT_EQ(entriesAndTransfersText(station, first, last), expected("entries_and_transfers.txt"));
    EXPECT_EQ(transfersByBranchText(station, first, last), expected("transfers_by_branch.txt"));
}

TEST_F(TransferReports, WithoutEntriesTheTransfersStillPrint) {
    shop.empty(data::entra::table);
    const std::string text = entriesAndTransfersText(station, first, last);
    EXPECT_THAT(text, testing::HasSubstr("ENTRADAS NO ESTOQUE"));
    // The total fills the 15 places of its picture, behind a label of nine characters.
    EXPECT_THAT(text, testing::HasSubstr("TOTAL              4,500"));
}

TEST_F(TransferReports, AFormFeedLineFollowsTheFiftySeventhCountedLine) {
    shop.empty(data::entra::table);
    std::string rows = "emp|codigo|quant_e|n_fiscal|dataen";
    for (int entry = 0; entry < 60; ++entry) rows += format("\n00|{}|1|{}|20260302", 2000 + entry, entry);
    shop.add(data::entra::table, rows);
    const std::vector<std::string> lines = splitLines(entriesAndTransfersText(station, first, last));
    ASSERT_GT(lines.size(), 58U);
    EXPECT_TRUE(lines[2].starts_with("2000"));  // after the empty first line and the title
    EXPECT_EQ(lines[57], "2055" + spaces(10) + " " + spaces(50) + " " + "       1,000" + " " + spaces(8));
    EXPECT_EQ(lines[58], "\f");
}

TEST_F(TransferReports, LeavingTheFinalDateMakesThePdfAndCloses) {
    // Only the first date is typed; Tab then leaves the final date as proposed, which is enough to
    // run the report.
    cashier.start([&] { showEntriesAndTransfers(station); }).expectScreen("renttran").enter("01032026");
    cashier.press(forms::Key::tab).expectFinished();
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "TRANSFSAI.PDF"});
    // Escape closes the screen without a report, so the number of documents stays at one.
    cashier.start([&] { showTransfersByBranch(station); }).expectScreen("rsaitran").press(forms::Key::escape);
    cashier.expectFinished();
    EXPECT_EQ(shop.shell.documents.size(), 1U);
}

}  // namespace
}  // namespace orvak::reports
