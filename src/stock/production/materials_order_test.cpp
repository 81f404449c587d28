/*
 * Checks production orders through the screen, with keys typed by `cashier`, and through the open,
 * store and close functions called directly. The fixture sets up a small stock and one bill of
 * materials, and the expected stock figures follow from those starting amounts. The cases then
 * read the order lines, sale items, stock and quote header back from the tables. The crash case
 * repeats one close, failing at a later write each time, and expects recovery to leave the order
 * either wholly closed or wholly open.
 */
#include "stock/production/materials_order.h"

#include <gmock/gmock.h>

#include "data/tables/composi.h"
#include "data/tables/estoque.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"
#include "stock/production/materials_order_screen.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

/// Table P: a quarter of board X and two of screws Y each. Chair C has no bill; Z is a raw material.
class MaterialsOrderTest : public support::ShopTest {
protected:
    // The four tables are emptied first, so that row counts and column lists in the cases hold
    // just what the case itself wrote.
    MaterialsOrderTest() {
        for (const tables::TableDef* table : {&proposta::table, &pnotasai::table, &saida::table, &composi::table})
            shop.empty(*table);
        shop.product("P", {.desc = "MESA", .venda = 100, .quant = 10, .codexp = "7890001"});
        shop.product("C", {.desc = "CADEIRA", .venda = 40, .quant = 0});
        shop.product("X", {.desc = "TABUA", .quant = 20, .emb = "M2"});
        shop.product("Y", {.desc = "PARAFUSO", .quant = 100});
        // This purchase price comes back as the unit price of X's consumption line in the closing
        // case.
        shop.set(estoque::table, estoque::byCodigo, {"X"}, estoque::compra, Decimal{8});
        shop.product("Z", {.desc = "COLA"});
        shop.set(estoque::table, estoque::byCodigo, {"Z"}, estoque::tipo, "M");
        // W is on the bill but gets no product here, which covers a component without a stock row.
        shop.add(composi::table, "codigo|cod_baixa|quant\nP|X|0.25\nP|Y|2\nP|W|1");
    }

    void TearDown() override {
        // The screen's transcript is printed for failed cases only, to show how far the typing
        // got.
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    // Reaching `vcodigo` proves that the number was accepted and the order loaded. Cases whose
    // number is refused start the screen themselves.
    void openScreen(const std::string& number) {
        cashier.start([&] { showMaterialsOrder(station); }).expectScreen("ordpe").enter(number).expectFocus("vcodigo");
    }

    std::vector<std::string> soldCodes() { return shop.column(saida::table, saida::codigo); }
};

// Orders three tables, two more tables and one chair, closes the order and then opens it again.
// The refusals on the way must leave no line behind, so the stored items are numbered 1, 2 and 3.
TEST_F(MaterialsOrderTest, ClosingPrintsIssuesTheBillsAndMovesStockOnce) {
    // Its five chairs must not move stock, although the close finds them under its own number.
    shop.add(saida::table, "nota|codigo|quantidade|tipo_c_d\n0000077|C|5|D");  // a sale's line under the same number
    openScreen("0000077");
    cashier.enter("Z").expectMessage("Item cadastrado como insumo").fill("vcodigo", "NADA");
    cashier.expectMessage("Codigo Invalido").fill("vcodigo", "7890001").expectFocus("vquant");
    // No Esc has been pressed in a quantity yet, so zero is refused with a message instead of
    // dropping the item.
    cashier.fill("vquant", "0").expectMessage("Quantidade zerada ou negativa não é válida!");
    cashier.fill("vquant", "3").expectFocus("vcodigo").enter("P").fill("vquant", "2");
    cashier.enter("C").fill("vquant", "10000").expectMessage("O valor 10000 não cabe no campo 'Quantidade'.");
    cashier.fill("vquant", "1").expectFocus("vcodigo");
    EXPECT_EQ(shop.column(proposta::table, proposta::item), (std::vector<Decimal>{1, 2, 3}));

    cashier.press(Key::escape).expectMessage("Confirma Fechar Pedido de Producao?" + std::string(38, ' '));
    cashier.answer(Answer::yes).expectFinished();
    EXPECT_EQ(soldCodes(), (std::vector<std::string>{"C", "C", "P", "P", "X", "Y", "W", "X", "Y", "W"}))
        << "after the sale's line, the order's lines in their key order, then the consumption of each line's bill";
    const std::vector<tables::Row> sold = shop.rows(saida::table);
    // Row 4 follows the earlier sale's line and three order lines, so it is X for the first line
    // of tables: 3 × 0.25 = 0.75.
    EXPECT_EQ(sold[4][saida::quantidade], Decimal::parse("0.75").value());
    // Customer, seller and line type are joined so that one comparison covers all three; the last
    // letter is the type of a consumption line.
    EXPECT_EQ(sold[4][saida::cliente] + sold[4][saida::vendedor] + sold[4][saida::tipo_c_d], "9999999000C");
    EXPECT_EQ(sold[4][saida::unitario], 8);
    EXPECT_EQ(sold[6][saida::desc], "") << "a component that is not in stock";
    // 10 + 3 + 2 = 15 for the two lines of tables.
    EXPECT_EQ(shop.stockOf("P"), 15);
    EXPECT_EQ(shop.stockOf("C"), 1) << "the other line under the number moves nothing";
    // Five tables take 5 × 0.25 = 1.25 of X, and 20 - 1.25 = 18.75; of Y they take 5 × 2 = 10 out
    // of 100.
    EXPECT_EQ(shop.stockOf("X"), Decimal::parse("18.75").value());
    EXPECT_EQ(shop.stockOf("Y"), 90);
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, {"Y"})[estoque::qte], 90);
    EXPECT_EQ(shop.column(proposta::table, proposta::transferid), (std::vector<std::string>{"S", "S", "S"}));
    EXPECT_TRUE(shop.files().isFile(station.folders().company / "P0000077.pdf"));

    openScreen("0000077");
    // The order is closed by now, so the code is refused, and Esc tells the same message before it
    // prints again.
    cashier.enter("P").expectMessage("Pedido Ja foi Impresso").press(Key::escape);
    cashier.expectMessage("Pedido Ja foi Impresso").expectFinished();
    EXPECT_EQ(shop.stockOf("P"), 15) << "a reprint moves nothing";
    // One earlier sale line, three order lines and two bills of three components make ten.
    EXPECT_EQ(shop.rows(saida::table).size(), 10U);
}

/// A number that cannot name the order's printout is refused as it is typed, and an order stored under one elsewhere is
/// not closed: nothing is written, above the data folder or anywhere else.
TEST_F(MaterialsOrderTest, ANumberThatCannotNameThePrintoutIsRefusedBeforeAnyWrite) {
    // Each number holds a character that is part of a path, a slash, a backslash or a colon, so it
    // would not stay a plain file name.
    for (const char* number : {R"(\..\..\)", R"(..\..\Y)", "C:x", "a/b"}) {
        SCOPED_TRACE(number);
        const std::vector<std::string> before = shop.root.everyFile();
        cashier.start([&] { showMaterialsOrder(station); }).expectScreen("ordpe").enter(number);
        cashier.expectMessage(format("Pedido {} não serve para nome de arquivo: P{}.txt", number, number));
        cashier.expectFocus("vnota").press(Key::escape).expectFinished();
        EXPECT_TRUE(shop.rows(proposta::table).empty());
        EXPECT_EQ(shop.root.everyFile(), before);

        // As the quote screen may have stored it.
        MaterialsOrder order = openMaterialsOrder(station, number);
        // Stored through the function, because the screen would have refused the number before any
        // line could be typed.
        ASSERT_TRUE(storeMaterialsItem(station, order, shop.row(estoque::table, estoque::byCodigo, {"P"}), 2, 100));
        // Taken after the store, which writes by itself; from here on the close and the reprint
        // must change nothing.
        const std::vector<std::string> stored = shop.root.everyFile();
        const Result<void> closed = closeMaterialsOrder(station, order);
        ASSERT_FALSE(closed);
        EXPECT_THAT(closed.error().message(), testing::StartsWith(format("Pedido {} não serve", number)));
        EXPECT_FALSE(reprintMaterialsOrder(station, order));
        EXPECT_EQ(shop.root.everyFile(), stored);
        EXPECT_EQ(shop.stockOf("P"), 10);
        EXPECT_TRUE(shop.rows(saida::table).empty());
        // Each round begins by expecting no order lines, so the line of this number has to go
        // before the next one.
        shop.empty(proposta::table);
    }
}

TEST_F(MaterialsOrderTest, AnOrderOpenedAgainGoesOnNumberingAndNoKeepsItOpen) {
    openScreen("0000078");
    // The first Esc drops the pending chair and returns to the code; the second, on the next line,
    // asks to close.
    cashier.enter("P").fill("vquant", "1").enter("C").press(Key::escape).expectFocus("vcodigo");
    cashier.press(Key::escape).expectMessage("Confirma Fechar Pedido de Producao?" + std::string(38, ' '));
    cashier.answer(Answer::no).expectFinished();
    EXPECT_TRUE(shop.rows(saida::table).empty());

    // A new screen begins with the Esc flag cleared, so the Esc on the first chair below is what
    // lets the zero on the second drop it without a message.
    cashier.start([&] { showMaterialsOrder(station); }).enter("0000078");
    cashier.enter("C")
        .press(Key::escape)
        .enter("C")
        .expectFocus("vquant")
        .fill("vquant", "0")
        .expectFocus("vcodigo");  // dropped after an Esc
    cashier.enter("C").fill("vquant", "2");
    // The numbering goes on from the stored item 1, though item 2 was typed in another opening.
    EXPECT_EQ(shop.column(proposta::table, proposta::item), (std::vector<Decimal>{1, 2}));
    {
        // X is not on the order but on the bill of P, so the close has to lock the components'
        // rows as well. The hold ends with this block.
        const tables::LockedRow held = shop.hold(estoque::table, estoque::byCodigo, "X");
        cashier.press(Key::escape).answer(Answer::yes).expectMessage("Registro em uso em outro terminal");
        cashier.expectFinished();
    }
    EXPECT_TRUE(shop.rows(saida::table).empty()) << "a stock row held elsewhere fails the close whole";
    EXPECT_EQ(shop.stockOf("P"), 10);
}

// The lines are stored by code, C before P before Y; the list shows them as they were typed.
TEST_F(MaterialsOrderTest, AnOrderOpenedAgainListsItsItemsInTheOrderTheyWereTyped) {
    openScreen("0000079");
    cashier.enter("P").fill("vquant", "1").enter("Y").fill("vquant", "1").enter("C").fill("vquant", "1");
    cashier.press(Key::escape).answer(Answer::no).expectFinished();

    cashier.start([&] { showMaterialsOrder(station); }).enter("0000079").expectFocus("vcodigo");
    std::vector<std::string> listed;
    // Column 1 of the grid is the item number and column 3 the code.
    for (const auto& row : cashier.rows()) listed.push_back(row.at(1) + " " + row.at(3));
    EXPECT_THAT(listed, testing::ElementsAre("1 P", "2 Y", "3 C"));
}

/// The list shows copies of the order's lines: a key on one that another station changed or cancelled since is told,
/// and the line is listed again as it stands, or taken off.
TEST_F(MaterialsOrderTest, AKeyOnALineChangedOrRemovedElsewhereIsToldAndTheLineListedAsItStands) {
    // A second terminal on the same shop makes the change while the first one shows its copy.
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        shop.empty(proposta::table);
        std::string lines = "nota|tipo_c_d|item|quantidade|codigo|desc";
        // Ten lines, because F7 does not enter a list of nine or fewer.
        for (int item = 1; item <= 10; ++item) lines += "\n0000079|D|" + std::to_string(item) + "|1|P|MESA";
        shop.add(proposta::table, lines);
        openScreen("0000079");
        cashier.press(Key::f7).expectFocus("TP");
        ASSERT_EQ(cashier.currentRow().at(1), "10");
        tables::Table theirs = other->open(proposta::table);
        // The table's last row is item 10, the one that the list stands on after F7.
        const tables::Row line = theirs.rows().last().value();
        const std::string notice =
            support::changeElsewhere(theirs, line, removed, [](tables::Row& row) { row.set(proposta::quantidade, 7); });
        // Any change is noticed when a key reaches the row, so Up is enough to bring the notice.
        cashier.press(Key::up).expectMessage(notice);
        const auto listed = cashier.rows();
        ASSERT_EQ(listed.size(), removed ? 9U : 10U);
        // Once item 10 is gone the list ends with item 9 and its quantity of 1; otherwise item 10
        // shows the other terminal's 7.
        EXPECT_EQ(listed.back().at(1) + " " + listed.back().at(2), removed ? "9 1,000" : "10 7,000");
        cashier.press(Key::escape).expectFocus("vcodigo").press(Key::escape).answer(Answer::no).expectFinished();
    }
}

TEST_F(MaterialsOrderTest, AnItemOrTheWholeOrderIsCancelledWithTheQuoteDialogs) {
    shop.add(pnotasai::table, "nota|cliente|total\n0000079|0100001|0");
    // F2 in the number field opens the quote list, and the chosen number comes back into the
    // field.
    cashier.start([&] { showMaterialsOrder(station); }).press(Key::f2).expectScreen("visorc").press(Key::enter);
    cashier.expectScreen("ordpe").expectValue("vnota", "0000079").enter().expectFocus("vcodigo");
    cashier.enter("P").fill("vquant", "1").enter("C").fill("vquant", "2");
    // One table at 100 and two chairs at 40 make 180.
    EXPECT_EQ(shop.row(pnotasai::table, pnotasai::byNota, "0000079")[pnotasai::total], 180);
    // The header began with customer 0100001; typing a code moved it to the house customer.
    EXPECT_EQ(shop.row(pnotasai::table, pnotasai::byNota, "0000079")[pnotasai::cliente], "0000000");

    // Item 1 goes and item 2 stays, so the next line must get 3 and not the freed 1.
    cashier.press(Key::f3).expectScreen("canitem").enter("1").expectText("Confirma Cancelamento de Item ?");
    cashier.click("Sim").expectScreen("ordpe").enter("P").fill("vquant", "3");
    EXPECT_EQ(shop.column(proposta::table, proposta::item), (std::vector<Decimal>{2, 3}))
        << "a cancelled item's number is not given again";
    cashier.press(Key::f4).expectScreen("canorc").click("Sim").expectFinished();
    EXPECT_TRUE(shop.rows(proposta::table).empty());
    EXPECT_FALSE(station.open(pnotasai::table).contains(pnotasai::byNota, "0000079"));
    EXPECT_TRUE(shop.rows(saida::table).empty()) << "nothing moves";
}

TEST(MaterialsOrderCrash, LeavesTheOrderWhollyClosedOrOpen) {
    // Deriving from the fixture lets each round build a shop of its own, untouched by the crash
    // before. `TestBody` is pure virtual in GoogleTest and has to be defined before the type can
    // be created by hand.
    struct Run : MaterialsOrderTest {
        void TestBody() override {}

        Run() {
            MaterialsOrder order = openMaterialsOrder(station, "0000080");
            const tables::Row table = shop.row(estoque::table, estoque::byCodigo, {"P"});
            storeMaterialsItem(station, order, table, 2, 100).orThrow();
            storeMaterialsItem(station, order, table, 1, 100).orThrow();
            shop.entriesForBalances();
        }

        // False means that the close ended before it reached that write, which tells the loop to
        // stop.
        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] {
                MaterialsOrder order = openMaterialsOrder(station, "0000080");
                (void)closeMaterialsOrder(station, order);
            });
        }

        // The stored order itself says which outcome to expect, and the sale items and stock must
        // then all agree with it.
        void expectWholeOrNone() {
            recoverMaterialsOrderClose(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const bool closed = openMaterialsOrder(station, "0000080").closed;
            // Two order lines and two bills of three components make eight rows; a close that was
            // taken back leaves none.
            EXPECT_EQ(shop.rows(saida::table).size(), closed ? 8U : 0U);
            EXPECT_EQ(shop.stockOf("P"), closed ? 13 : 10);
            // Three tables use 3 × 2 = 6 of Y, so 94 are left.
            EXPECT_EQ(shop.stockOf("Y"), closed ? 94 : 100);
            // An order that was taken back must still close normally, with its stock moved once.
            if (!closed) {
                MaterialsOrder order = openMaterialsOrder(station, "0000080");
                ASSERT_TRUE(closeMaterialsOrder(station, order));
                EXPECT_EQ(shop.stockOf("P"), 13);
            }
        }
    };
    std::size_t write = 1;
    // The round without a crash is checked as well, and it ends the loop.
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectWholeOrNone();
    }
    // `write` ends one past the round that did not crash, so 7 or more means that at least five
    // rounds did. It keeps the case from passing when nothing crashed.
    EXPECT_GT(write, 6U);
}

TEST_F(MaterialsOrderTest, ABlankNumberIsNeverClosed) {
    MaterialsOrder order = openMaterialsOrder(station, "");
    // A line can be stored under a blank number; it is the close that refuses it.
    ASSERT_TRUE(storeMaterialsItem(station, order, shop.row(estoque::table, estoque::byCodigo, {"P"}), 1, 100));
    EXPECT_FALSE(closeMaterialsOrder(station, order));
    EXPECT_TRUE(shop.rows(saida::table).empty());
}

}  // namespace
}  // namespace orvak::stock::production
