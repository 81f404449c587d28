#include "sales/quotes/cancellation_undo.h"

#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "sales/quotes/cancellation_undo_screen.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::quotes {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char key[] = "32260312345678000199550010000004571000004575";

/// NF-e 457 was cancelled: two shirts lines of 2,5 and 1 and a line brought back. Also an NFC-e and a coupon.
class CancelledNoteUndo : public support::ShopTest {
protected:
    void SetUp() override {
        shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 10);
        shop.add(ntexclui::table, std::string{"nota|nf_fiscal|nnfce|cupomf|cliente|total|chavenf|nprot|tipont|n_conf|"
                                              "cancelada\n0100008|0000457|||0100001|35|"} +
                                      key +
                                      "|132260000000457|S|S|CAN\n0100009||000000012||0100001|5||||4|\n"
                                      "0100010|0000460||000123|0100001|5|||S|S|CAN");
        shop.add(sdexclui::table,
                 "nota|cliente|tipo_c_d|codigo|quantidade|unitario|cancelada\n"
                 "0100008|0100001|C|1001|2.5|10|CAN\n0100008|0100001|C|1001|1|10|CAN\n0100008|0100001|D|1001|1|10|CAN");
    }
    support::Operator& open() {
        return cashier.start([this] { showCancelledNotes(station); }).expectScreen("rntexcl");
    }
};

TEST_F(CancelledNoteUndo, TheNoteCountsAgainAsASaleAndItsGoodsLeaveTheStock) {
    open().expectFocus("vcJ2").enter("457").expectText("0100008");
    cashier.click("Desfazer cancelamento").expectMessage("Confirma desfazer cancelamento de nota fiscal <0000457>?");
    cashier.answer(Answer::yes).expectFinished();

    const tables::Row header = shop.header("0100008");
    EXPECT_EQ(header[notasaid::nf_fiscal], "0000457");
    EXPECT_EQ(header[notasaid::chavenf], key);
    EXPECT_EQ(header[notasaid::nprot], "132260000000457");
    EXPECT_EQ(header[notasaid::cancelada] + header[notasaid::tipont] + header[notasaid::n_conf], "");
    EXPECT_THAT(shop.column(saida::table, saida::quantidade), ElementsAre("2.5"_d, 1, 1));
    EXPECT_THAT(shop.column(saida::table, saida::cancelada), ElementsAre("CAN", "CAN", "CAN"));
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal), ::testing::Each("0000457")) << "as their header";
    EXPECT_EQ(shop.stockOf("1001"), "7.5"_d) << "the sold lines lower it, the line brought back raises it";
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::nota), ElementsAre("0100009", "0100010"));
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::nota), IsEmpty());
    EXPECT_THAT(shop.column(receber::table, receber::pedido), IsEmpty());
}

TEST_F(CancelledNoteUndo, OnlyAnArchivedNfeWithItsLinesAndANumberStillFreeIsRestored) {
    struct Case {
        std::string invoice;
        std::string consumerNote;
        std::string message;
    };
    shop.add(notasaid::table, "nota\n0100010");
    const std::vector<Case> cases{
        {"460", "", "Nota contem cupom fiscal impossivel desfazer cancelamento"},
        {"", "12", "Somente é possível desfazer cancelamento de nota fiscal"},
        {"999", "", "Somente é possível desfazer cancelamento de nota fiscal"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.message);
        open().enter(each.invoice).enter(each.consumerNote).click("Localizar nota fiscal");
        cashier.click("Desfazer cancelamento").expectMessage(each.message).expectFinished();
    }
    open().click("Localizar nota fiscal").expectMessage("Favor Digitar o numero da NF-E/NFC-e Válida");
    cashier.press(Key::escape).expectFinished();

    shop.add(notasaid::table, "nota\n0100008");
    open().enter("457").click("Desfazer cancelamento");
    cashier.expectMessage("Pedido 0100008 ja existe nas vendas impossivel desfazer cancelamento").expectFinished();
    EXPECT_EQ(shop.stockOf("1001"), 10);
    EXPECT_EQ(shop.rows(sdexclui::table).size(), 3U);
}

/// The archived lines are the cancelled document's: what is typed over them changes neither the archive nor what the
/// undo restores.
TEST_F(CancelledNoteUndo, TheArchivedLinesAreShownButTakeNoTyping) {
    open().enter("457").clickCell(1, "Quantidade").type("9").enter().clickCell(0, "Cd. Fiscal").type("5405").enter();
    cashier.click("Desfazer cancelamento").answer(Answer::yes).expectFinished();
    EXPECT_THAT(shop.column(saida::table, saida::quantidade), ElementsAre("2.5"_d, 1, 1));
    EXPECT_THAT(shop.column(saida::table, saida::codfisc), ::testing::Each(""));
    EXPECT_EQ(shop.stockOf("1001"), "7.5"_d);
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::nota), IsEmpty());
}

/// The note's lines are copies of the archive's. Another station changes or takes out the line under the cursor: the
/// next key is told and goes nowhere, and the copy is read again or goes with its line.
TEST_F(CancelledNoteUndo, ALineThatAnotherStationChangedIsToldAndShownAnew) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const support::KeyOnChangedRow& each : support::keysOnChangedRows({Key::up, Key::down})) {
        SCOPED_TRACE(each.name());
        const auto [key, removed] = each;
        shop.empty(sdexclui::table);
        shop.add(sdexclui::table,
                 "nota|cliente|tipo_c_d|codigo|quantidade|cancelada\n0100008|0100001|C|1001|2.5|CAN\n"
                 "0100008|0100001|C|1001|1|CAN\n0100008|0100001|D|1001|3|CAN");
        open().enter("457").clickCell(1, "Desc");
        ASSERT_EQ(cashier.currentRow("Grid2").at(3), "1,000");

        tables::Table theirs = other->open(sdexclui::table);
        const tables::Row line = theirs.rows().toVector().at(1);
        const std::string notice =
            support::changeElsewhere(theirs, line, removed, [](tables::Row& row) { row.set(sdexclui::quantidade, 4); });
        cashier.press(key).expectMessage(notice);
        EXPECT_EQ(cashier.currentRow("Grid2").at(3), removed ? "3,000" : "4,000");
        EXPECT_EQ(cashier.rows("Grid2").size(), removed ? 2U : 3U);
        cashier.press(Key::escape).expectFinished();
    }
}

/// The items below are those of the note under the cursor, also when another station restored the note on show and the
/// grid stands on the next one.
TEST_F(CancelledNoteUndo, TheItemsShownFollowTheNoteUnderTheCursorWhenAnotherStationRestoresIt) {
    shop.add(sdexclui::table, "nota|cliente|tipo_c_d|codigo|quantidade|cancelada\n0100010|0100001|C|1001|7|CAN");
    open().enter("457");
    ASSERT_EQ(cashier.currentRow("Grid1").at(0), "0100008");
    ASSERT_EQ(cashier.rows("Grid2").size(), 3U);

    const std::unique_ptr<common::Station> other = shop.terminal("02");
    restoreCancelledNote(*other, findArchivedByInvoice(*other, "457").value()).orThrow();
    cashier.press(Key::end);
    EXPECT_EQ(cashier.currentRow("Grid1").at(0), "0100010");
    ASSERT_EQ(cashier.rows("Grid2").size(), 1U);
    EXPECT_EQ(cashier.rows("Grid2").at(0).at(3), "7,000");
}

/// The disk dies at each write of a restoration in turn: after the restart the note is a sale again with its lines and
/// their stock, out of the archive, or still wholly archived, and can then be restored.
TEST(CancelledNoteUndoCrash, LeavesTheNoteWhollyRestoredOrArchived) {
    struct Run : CancelledNoteUndo {
        void TestBody() override {}

        Run() {
            SetUp();
            // The archived lines carry their company, as the sale's lines did, so that their movement counts in the
            // balance that the rows give: a line brought back raises it, whether the undo ran whole or was put back.
            shop.empty(sdexclui::table);
            const std::string emp = station.emp();
            shop.add(sdexclui::table,
                     "nota|cliente|tipo_c_d|codigo|quantidade|unitario|cancelada|emp\n"
                     "0100008|0100001|C|1001|2.5|10|CAN|" +
                         emp + "\n0100008|0100001|C|1001|1|10|CAN|" + emp + "\n0100008|0100001|D|1001|1|10|CAN|" + emp);
            shop.entriesForBalances();
        }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { restore(); });
        }

        void restore() { restoreCancelledNote(station, findArchivedByInvoice(station, "457").value()).orThrow(); }

        void expectWholeOrNone() {
            recoverCancellationUndo(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const bool restored = !shop.rows(notasaid::table).empty();
            EXPECT_EQ(shop.rows(saida::table).size(), restored ? 3U : 0U);
            EXPECT_EQ(shop.rows(sdexclui::table).size(), restored ? 0U : 3U);
            EXPECT_EQ(shop.rows(ntexclui::table).size(), restored ? 2U : 3U);
            EXPECT_EQ(shop.stockOf("1001"), restored ? "7.5"_d : 10);
            if (restored) return;
            restore();
            EXPECT_EQ(shop.stockOf("1001"), "7.5"_d);
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 6U);
}

}  // namespace
}  // namespace orvak::quotes
