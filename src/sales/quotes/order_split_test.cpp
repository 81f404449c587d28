/*
 * Splits a small order through the screen and checks the numbers on its lines, both headers and
 * the receivables afterwards. The fixture's order mixes two sold lines with a returned one, so
 * that sums with and without a sign come out different. Other tests hold rows from a second
 * terminal, change them there, or leave a day-closing folder behind, and check that nothing moves
 * unasked. The crash test works on OrderSplit directly.
 */
#include "sales/quotes/order_split.h"

#include "common/day/day_guards.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "sales/quotes/order_split_screen.h"
#include "sales/sale/sale.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::quotes {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;

// Six characters, the longest number that still has room for the digit.
constexpr char order[] = "123456";
const std::string question = "Confirmar Desmembrar Pedido?" + std::string(22, ' ');

/// An order of two shirts, a pair of jeans and a shirt brought back, with one title.
class OrderSplitScreen : public support::ShopTest {
protected:
    // The header's 99.90 is 20 + 89.90 - 10, with the return taken off. The lines are items 1 to
    // 3, which the grid shows as rows 0 to 2.
    void SetUp() override {
        shop.add(notasaid::table,
                 std::string{"nota|cliente|nome|total|tot_dolar|tipo1|mod\n"} + order + "|0100001|ANA|99.90|99.90|D|V");
        shop.add(saida::table, std::string{"nota|cliente|tipo_c_d|codigo|item|quantidade|unitario|total1|vendedor\n"} +
                                   order + "|0100001|C|1001|1|2|10|20|001\n" + order +
                                   "|0100001|C|1002|2|1|89.90|89.90|002\n" + order + "|0100001|D|1001|3|1|10|10|001");
        shop.add(receber::table, std::string{"numero|pedido|valor\n"} + order + " /1|" + order + "|99.90");
    }
    support::Operator& open(const std::string& number = order) {
        return cashier.start([this] { showOrderSplit(station); }).expectFocus("vnota").enter(number);
    }
    // Rows count from 0, so `mark(1)` marks the jeans.
    void mark(int row) { cashier.clickCell(row, "Marca").type("X").press(Key::enter); }
    tables::Row header(const std::string& nota) { return shop.row(notasaid::table, notasaid::byNota, nota); }
};

TEST_F(OrderSplitScreen, TheMarkedLinesMoveToANewOrderAndTheSourceHeaderStaysAsItWas) {
    // The form adds the lines without a sign: 20 + 89.90 + 10 = 119,90. The name is the customer
    // record's, not the "ANA" of the order's header.
    open().expectText("ANA PAULA RIBEIRO").expectText("119,90");
    mark(1);
    mark(2);
    // The marked lines add up without a sign as well: 89.90 + 10 = 99,90.
    cashier.click("Somar Pedido Desmembrado").expectText("99,90");
    cashier.click("Desmembrar Pedido").expectMessage(question).answer(Answer::yes);
    cashier.expectMessage("Pedido modificado para ->1234561 com sucesso").expectFinished();

    EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre(order, "1234561", "1234561"));
    const tables::Row split = header("1234561");
    // The new header does take the return off: 89.90 - 10 = 79.90.
    EXPECT_EQ(split[notasaid::total], "79.90"_d);
    // The seller is that of the last marked line; the jeans' own line has 002.
    EXPECT_EQ(split[notasaid::vendedor], "001");
    // The twelfth slot shows that the order's first type was copied through to the end.
    EXPECT_EQ(split[notasaid::tipo12], "D");
    EXPECT_EQ(split[notasaid::dt_alt], station.day());
    // The old header keeps 99.90, although only the line of 20 is still under its number.
    EXPECT_EQ(header(order)[notasaid::total], "99.90"_d);
    EXPECT_EQ(header(order)[notasaid::tot_dolar], "99.90"_d);
    EXPECT_EQ(header(order)[notasaid::dt_alt], Date{});
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre("99.90"_d));
}

TEST_F(OrderSplitScreen, AnOrderChosenFromTheListWaitsInTheFieldForEnter) {
    cashier.start([this] { showOrderSplit(station); }).expectFocus("vnota");
    cashier.press(Key::f2).expectScreen("visual").enterUntil("Data").enter();
    cashier.expectScreen("desmemb").expectFocus("vnota").expectValue("vnota", order);
    // The choice only fills the field; the order is loaded when Enter leaves it.
    EXPECT_FALSE(cashier.screen().shows("ANA PAULA RIBEIRO"));
    cashier.enter().expectText("ANA PAULA RIBEIRO");
}

TEST_F(OrderSplitScreen, TheNumberTakesTheFirstFreeDigitAndATenthIsRefused) {
    // With the digits 1 and 2 in use, the split has to pass over both and take 3.
    shop.add(notasaid::table, "nota\n1234561\n1234562");
    open();
    mark(0);
    cashier.click("Desmembrar Pedido").expectMessage(question).answer(Answer::yes);
    cashier.expectMessage("Pedido modificado para ->1234563 com sucesso").expectFinished();

    // Digits 4 to 9 join the three in use, so all nine are taken.
    shop.add(notasaid::table, "nota\n1234564\n1234565\n1234566\n1234567\n1234568\n1234569");
    open();
    // The first shirt left with the split before, so row 0 is now the jeans.
    mark(0);
    cashier.click("Desmembrar Pedido").expectMessage(question).answer(Answer::yes);
    cashier.expectMessage("Pedido ja desmembrado nove vezes, nao existe numero livre").expectFocus("Grid1");
    // Only the line of the first split has moved; the refused one left the other two in place.
    EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre("1234563", order, order));
}

TEST_F(OrderSplitScreen, RefusalsLeaveEverythingAsItWas) {
    open();
    cashier.click("Desmembrar Pedido").expectMessage(question).answer(Answer::yes);
    cashier.expectMessage("Nao Existe registro marcado para transferencia").expectFocus("Grid1");
    cashier.press(Key::escape).expectFinished();

    shop.add(notasaid::table, "nota|cliente\n0100007|0100001");
    // Seven characters leave no room for a digit, so the refusal comes without the question, and
    // the form closes by itself.
    open("0100007").click("Desmembrar Pedido").expectMessage("Nota Invalida").expectFinished();

    {
        // The block ends the other terminal's hold, so the order can be opened again after it.
        const auto other = shop.terminal();
        auto held = other->open(notasaid::table).lock(notasaid::byNota, order);
        ASSERT_TRUE(held);
        open().expectMessage("Nota em uso em Outro Terminal").expectFocus("vnota");
        EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre(order, order, order));
        cashier.press(Key::escape).expectFinished();
    }

    // While a store closing cut short waits to be put back, which would undo the split.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    open();
    mark(1);
    cashier.click("Desmembrar Pedido").expectMessage(question).answer(Answer::yes);
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage});
    EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre(order, order, order));
    // Just the order and 0100007: the refused split reserved no header.
    EXPECT_EQ(shop.rows(notasaid::table).size(), 2U);
}

/// The grid holds copies of the order's lines. Another station saves or deletes the jeans' line under the cursor: a
/// move, Enter and a mark typed over it go nowhere but tell it, the copy is read again or goes, and the keys typed on
/// after the notice mark nothing until the user aims again; then only the line marked as seen moves.
TEST_F(OrderSplitScreen, AKeyOnALineThatAnotherStationChangedIsToldAndMarksNothing) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const support::KeyOnChangedRow& each : support::keysOnChangedRows({Key::up, Key::enter, forms::keyOf('X')})) {
        SCOPED_TRACE(each.name());
        const auto [key, removed] = each;
        // The rounds share one shop, and SetUp adds its rows again, so the tables are emptied
        // first.
        for (const auto* table : {&notasaid::table, &saida::table, &receber::table}) shop.empty(*table);
        SetUp();
        // The cursor has to be on the jeans before the other station changes them, since only a
        // key on that copy brings the notice.
        open().press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(1), "1002");

        tables::Table theirs = other->open(saida::table);
        const tables::Row jeans = theirs.find(saida::byNotaCliente, {order, "0100001", "C", "1002"}).value();
        const std::string notice =
            support::changeElsewhere(theirs, jeans, removed, [](tables::Row& row) { row.set(saida::quantidade, 3); });
        cashier.press(key).expectMessage(notice);
        // Typed on after the notice: no mark lands, on this line or its neighbour.
        cashier.type("X").press(Key::enter).expectFocus("Grid1");
        EXPECT_EQ(cashier.currentRow().at(1), removed ? "1001" : "1002");
        // With the jeans deleted, the returned shirt moves up under the cursor: its quantity is 1,
        // where the first shirt's is 2. Otherwise the copy shows the 3 that the other station
        // saved.
        EXPECT_EQ(cashier.currentRow().at(3), removed ? "1,000" : "3,000");
        // Column 6 is the mark, still blank after the X typed behind the notice.
        EXPECT_EQ(cashier.currentRow().at(6), "");
        // Moving to the first line and marking it there is a fresh aim, so this X counts.
        cashier.press(Key::up).type("X").press(Key::enter);
        cashier.click("Desmembrar Pedido").expectMessage(question).answer(Answer::yes);
        cashier.expectMessage("Pedido modificado para ->1234561 com sucesso").expectFinished();
        // Only the first line gets the new number; a deleted jeans' line makes the list one
        // shorter.
        std::vector<std::string> numbers{"1234561", order, order};
        if (removed) numbers.pop_back();
        EXPECT_EQ(shop.column(saida::table, saida::nota), numbers);
    }
}

TEST_F(OrderSplitScreen, MarksNoPendingNoteWhileAStoreClosingCutShortWaitsToBePutBack) {
    // A first type of "P" is what makes the screen ask about a pending order.
    shop.set(notasaid::table, notasaid::byNota, order, notasaid::tipo1, "P");
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    open().expectMessage("Nota de pendência continuar").answer(Answer::yes);
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage}).expectFinished();
    EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre(order, order, order));
    // The user said yes, yet the field stays blank: the refused mark was not stored, and the
    // screen closed.
    EXPECT_EQ(header(order)[notasaid::pendencia], "");
}

/// The disk dies at each write of a split of the jeans and the shirt brought back, in turn: after the restart the new
/// order stands with both lines and its total is theirs, or it is not there and the lines are the old order's.
TEST(OrderSplitCrash, TheNewOrderStandsWithAllItsLinesOrNotAtAll) {
    // Built by hand and not by GoogleTest, so it supplies the pure virtual TestBody and calls
    // SetUp itself.
    struct Run : OrderSplitScreen {
        void TestBody() override {}

        Run() { SetUp(); }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] {
                // The load is inside the part that may crash, so its change of the item counter is
                // among the writes cut short.
                OrderSplit split = OrderSplit::load(station, order).value();
                split.lines()[1].mark = "X";
                split.lines()[2].mark = "X";
                split.split().orThrow();
            });
        }

        void expectWholeOrNone() {
            // The split keeps its journal in the place of the station's sale lines, so their
            // recovery settles it too. It has to run before the tables are judged.
            sale::settleInterruptedLine(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            // The new header's presence decides the state that the lines must match: both moved,
            // or all three still under the old number.
            const bool split = station.open(notasaid::table).contains(notasaid::byNota, std::string{"1234561"});
            EXPECT_THAT(shop.column(saida::table, saida::nota),
                        split ? ElementsAre(order, "1234561", "1234561") : ElementsAre(order, order, order));
            if (split) {
                EXPECT_EQ(header("1234561")[notasaid::total], "79.90"_d);
            }
            EXPECT_EQ(shop.rows(notasaid::table).size(), split ? 2U : 1U);
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

}  // namespace
}  // namespace orvak::quotes
