/*
 * Checks the day's booklet receipts by the text they print and by the `pago` column they leave
 * behind. Tests that need receipts put rows into `carne` first, then either search the joined
 * lines or let a scripted cashier open the viewer. The column is read back because the report also
 * writes: a row without a paid amount gets one.
 */
#include "finance/cash/booklet_receipts.h"

#include "common/day/day_guards.h"
#include "data/tables/carne.h"
#include "data/tables/rede.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
namespace carne = data::carne;

class BookletReceipts : public support::ShopTest {
protected:
    std::vector<std::string> lines() { return splitLines(bookletReceipts(station, "00", "00")); }
};

TEST_F(BookletReceipts, ListTheDaysReceiptsWithTheirLateDifference) {
    shop.switches().descpor = 1;
    // Only the first three rows are listed: B2/3 has a mark in `pg`, B3/1 belongs to company 01
    // and B2/4 was paid a day earlier.
    shop.add(carne::table,
             "emp|codigo|numero|valor|juros|pago|dt_venc|dt_pag|obs_sn|pg\n"
             "00|0100001|B1/1|100|3|103|20260307|20260310||\n"
             "00|0100002|B2/1|50|2|0|20260310|20260310||\n"
             "00|0100002|B2/2|50|0|50|20260310|20260310|X|\n"
             "00|0100002|B2/3|50|0|0|20260310|20260310||*\n"
             "01|0100002|B3/1|50|0|0|20260310|20260310||\n"
             "00|0100002|B2/4|50|0|0|20260310|20260309||");
    const std::vector<std::string> text = lines();
    EXPECT_THAT(text.at(1), HasSubstr("RELACAO DE RECEBIMENTOS DE CARNE "));
    const std::string all = join(text, "\n");
    EXPECT_THAT(all, HasSubstr(" B1/1        0100001 "));
    EXPECT_THAT(all, HasSubstr("      100,00      3,00    103,00      3,00"));
    // 50 + 2 is 52,00 received, 2,00 above the value. The second figure is 0,00 because the
    // booklet was paid on its due date, so it is not the stored `juros`.
    EXPECT_THAT(all, HasSubstr("       50,00      0,00     52,00      2,00"));
    EXPECT_THAT(all, Not(HasSubstr("B2/3")));
    EXPECT_THAT(all, Not(HasSubstr("B3/1")));
    EXPECT_THAT(all, Not(HasSubstr("B2/4")));
    EXPECT_THAT(all, HasSubstr("Total(caixa) calculado juros          ==>3,00"));
    EXPECT_THAT(all, HasSubstr("Total(fora-caixa) recebido prestacoes ==>50,00"));
    EXPECT_EQ(shop.column(carne::table, carne::pago)[1], 52);
}

/// A booklet whose value with its interest its paid column cannot keep is listed and summed as received, and keeps its
/// paid amount blank; the others are noted as paid all the same.
TEST_F(BookletReceipts, ABookletWhoseReceivedAmountThePaidColumnCannotKeepIsSummedAndLeftAsItIs) {
    shop.add(carne::table,
             "emp|codigo|numero|valor|juros|pago|dt_venc|dt_pag|obs_sn|pg\n"
             "00|0100001|B1/1|9999999,99|5|0|20260310|20260310|X|\n"
             "00|0100002|B2/1|50|2|0|20260310|20260310||");
    const std::string all = join(lines(), "\n");
    // 9.999.999,99 + 5 makes 10.000.004,99, a sum that can't come from the `pago` column, which
    // stays 0 below.
    EXPECT_THAT(all, HasSubstr("Total(fora-caixa) recebido prestacoes ==>10.000.004,99"));
    EXPECT_THAT(shop.column(carne::table, carne::pago), ElementsAre(0, 52));
}

TEST_F(BookletReceipts, ADayWithoutReceiptsHasOnlyItsTotals) {
    const std::vector<std::string> text = lines();
    // Stops the test here when the text is too short, since the lines below index up to row 62.
    ASSERT_GT(text.size(), 62U);
    for (std::size_t row = 0; row < 62; ++row) EXPECT_TRUE(isBlank(text[row])) << row;
    EXPECT_THAT(text[62], HasSubstr("Total Geral =>"));
    EXPECT_THAT(join(text, "\n"), Not(HasSubstr("fora-caixa")));
}

TEST_F(BookletReceipts, AreShownInTheViewerWithoutHoldingOffAClosing) {
    cashier.start([this] { showBookletReceipts(station); }).expectScreen("reltela");
    // Checked while the viewer is still open: a hold on `rede` kept until escape would fail here.
    EXPECT_TRUE(station.file(data::rede::table).isFree());
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(BookletReceipts, SettleNothingWhileADayClosingCutShortWaitsToBePutBack) {
    shop.add(carne::table,
             "emp|codigo|numero|valor|juros|pago|dt_venc|dt_pag|obs_sn|pg\n"
             "00|0100002|B2/1|50|2|0|20260310|20260310||");
    // The journal's folder alone stands for the interrupted closing; `pago` must still be 0 after
    // the message.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    cashier.start([this] { showBookletReceipts(station); });
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage}).expectFinished();
    EXPECT_EQ(shop.column(carne::table, carne::pago).front(), 0);
}

}  // namespace
}  // namespace orvak::finance
