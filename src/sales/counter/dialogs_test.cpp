/*
 * Runs the counters' dialogs, pick lists and line grids through a scripted cashier, then checks
 * what each dialog gave back and what the tables now hold. A test starts a dialog in a lambda,
 * chains keys and expected screens or messages on the cashier, and ends the chain when the dialog
 * should have closed. Results come back through variables captured by reference, so they are read
 * after that point, or in between to show that a refused entry has not reached them. The later
 * tests change rows from outside while a grid or list is open, to check how the copies on screen
 * react.
 */
#include "data/tables/modpag.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/veicprod.h"
#include "sales/counter/cancel_dialogs.h"
#include "sales/counter/item_dialogs.h"
#include "sales/counter/line_grids.h"
#include "sales/counter/pick_lists.h"
#include "sales/counter/sale_dialogs.h"
#include "support/counters/sale_test_base.h"
#include "support/screens/elsewhere.h"

namespace orvak::counter {
namespace {

using namespace data;
using support::Key;
using ::testing::ElementsAre;
class CounterDialogs : public support::SaleTestBase {
protected:
    // Handed to showLineTaxes where a counter passes its own `lineList_`. The fixture is built
    // anew for each test, so no grid carries over from one test to another.
    LineList list;
};

// The code 00001 may be sold at 0 through askPrice, while askPlainPrice, which gets no code,
// refuses a zero.
TEST_F(CounterDialogs, OnlyAFreeCodeMayHaveNoPrice) {
    shop.profile(136);
    Decimal price = 5;
    std::string unit = "UN";
    cashier.start([&] { askPrice(station, "00001", price, unit); }).enter("CX").enter("0").expectFinished();
    EXPECT_EQ(unit, "CX");

    // Both variables go in again as the first dialog left them, so two bare Enters accept CX and
    // offer the 0 once more. The dialog survives the refusal and then takes 2,5.
    cashier.start([&] { askPlainPrice(station, price, unit); }).enter().enter().expectMessage("Preço Inválido");
    cashier.press(Key::escape).enter("2,5").expectFinished();
    EXPECT_EQ(price, "2.5"_d);
}

// The limit is on the digits before the comma: 1.234.567,1234 has seven and is refused,
// 123.456,1234 has six and is kept with its four decimals.
TEST_F(CounterDialogs, APriceThatTheSaleLineCannotKeepIsRefusedAtItsField) {
    shop.switches().precocommaisdetrescasasdecimal = true;
    Decimal price = 5;
    std::string unit = "UN";
    cashier.start([&] { askPrice(station, "1001", price, unit); });
    cashier.enter("1.234.567,1234").expectMessage("O valor 1.234.567,1234 não cabe no campo 'Preço Unitario'.");
    // The refused number stays in the field and does not reach the caller's variable, which still
    // holds its first 5.
    EXPECT_EQ(price, 5);
    cashier.enter("123.456,1234").expectFinished();
    EXPECT_EQ(price, "123456.1234"_d);
}

// 10 percent of 33.33 is 3.333, proposed as 3,33. The 4 typed over it is kept as it is, and the
// rate stays 10 instead of being worked out again from the new value.
TEST_F(CounterDialogs, TheIpiFollowsItsRateAndMayBeOverwritten) {
    Decimal rate;
    Decimal value;
    cashier.start([&] { askIpi(station, "33.33"_d, rate, value); }).enter("10").expectValue("Valor IPI", "3,33");
    cashier.enter("4").expectFinished();
    EXPECT_THAT((std::array{rate, value}), ElementsAre(10, 4));
}

TEST_F(CounterDialogs, TextsAreKeptAfterEscAndNotLeftByTab) {
    // The braces deduce one function pointer type, so another dialog can join this loop only if it
    // has the same signature.
    for (const auto ask : {askReturnedLot, askNoteItemText, askPatient, askRomaneio}) {
        std::string text = "ANTES";
        // Were Tab to leave the field, it could end the dialog before Esc. The typed text replaces
        // ANTES as a whole, and Esc does not bring the old text back.
        cashier.start([&] { ask(station, text); }).type("L-7").press(Key::tab).press(Key::escape).expectFinished();
        EXPECT_EQ(text, "L-7");
    }
}

TEST_F(CounterDialogs, TheReceivablesQuestionNeedsAnAnswer) {
    // Starts as true so that the false at the end can only come from the typed answer. Esc leaves
    // the question open, x is refused, and a small n counts as No.
    bool creates = true;
    cashier.start([&] { creates = askCreatesReceivables(station); }).press(Key::escape);
    cashier.enter("x").expectMessage("Tipo de opção Invalida").enter("n").expectFinished();
    EXPECT_FALSE(creates);
}

// 150 paid on 150.004 falls short by 0.004, less than half a cent, and counts as exact: the change
// is 0, not -0.004. With 200 paid on 150 the dialog stays to show 50, and Esc returns that sum
// rather than dropping it.
TEST_F(CounterDialogs, ExactCashClosesAtOnceAndEscKeepsTheChange) {
    Decimal change = -1;
    cashier.start([&] { change = askChange(station, "150.004"_d); }).enter("150").expectFinished();
    EXPECT_EQ(change, 0);
    cashier.start([&] { change = askChange(station, 150); }).enter("200").press(Key::escape).expectFinished();
    EXPECT_EQ(change, 50);
}

TEST_F(CounterDialogs, ANewBillingDateEmptiesTheDueDates) {
    const std::string nota = shop.sale();
    cashier.start([&] {
        auto sale = sale::Sale::recall(station, sale::nfePolicy, nota);
        sale->redate(askBillingDate(station, station.day())).orThrow();
    });
    // The date is typed as bare digits in the order day, month, year: 12032026 is 12 March 2026.
    // It must also reach the sale's lines, whose `datal` is checked below.
    cashier.enter("12032026").expectFinished();
    EXPECT_TRUE(shop.header(nota)[notasaid::venc1].empty());
    EXPECT_THAT(shop.column(saida::table, saida::datal), ElementsAre(Date{2026, 3, 12}));
}

TEST_F(CounterDialogs, TheVehicleOfTheSaleIsEditedInPlace) {
    shop.profile(220);
    shop.add(veicprod::table, "pedido|codpro\n0100001|1001\n0100002|1001");
    // No row belongs to 0100003, so the dialog ends without a key being pressed and adds none: the
    // column read at the end still has two entries. The plate is stored in capitals, on the row of
    // 0100002 alone.
    cashier.start([&] { editVehicle(station, "0100003", "1001"); }).expectFinished();
    cashier.start([&] { editVehicle(station, "0100002", "1001"); }).enter("abc1234").press(Key::escape);
    EXPECT_THAT(shop.column(veicprod::table, veicprod::placa), ElementsAre("", "ABC1234"));
}

TEST_F(CounterDialogs, CancellingASaleCanBeTriedAgainWhileAProductIsHeld) {
    sale::Sale sale = newSale(sale::presalePolicy);
    add(sale, "1001", 4);
    cashier.start([&] { showSaleCancellation(sale, "GERENTE"); });
    {
        // The product stays held until the closing brace. The refused cancellation must leave its
        // dialog open, so that the second click, after the release, can succeed and bring the
        // stock from 996 back to 1000.
        const auto held = shop.hold(estoque::table, estoque::byCodigo, "1001");
        cashier.click("Sim").expectMessage("Error al Tentar Alterar Registro").expectScreen("ccupom");
    }
    cashier.click("Sim").expectFinished();
    EXPECT_EQ(shop.stockOf("1001"), 1000);
}

/// These questions take lines out, and their forms fix no answer: Enter alone answers "Não".
TEST_F(CounterDialogs, TheCancellingQuestionsProposeNo) {
    // `item` is the line number to type before the question appears; it is empty for the two
    // dialogs that cancel the whole sale and ask at once.
    struct Case {
        std::string screen;
        std::function<void(sale::Sale&)> open;
        std::string item;
    };
    const std::vector<Case> cases{
        {"canfsm", [](sale::Sale& sale) { std::ignore = showItemCancellation(sale, std::nullopt); }, "1"},
        {"canfs345", [](sale::Sale& sale) { std::ignore = showItemCancellation(sale, "GERENTE"); }, "1"},
        {"ccupom", [](sale::Sale& sale) { std::ignore = showSaleCancellation(sale, "GERENTE"); }, ""},
        {"cmat",
         [](sale::Sale& sale) { std::ignore = showSaleCancellation(sale, "GERENTE", sale::Archiving::cumulative); },
         ""},
    };
    // One sale serves all four cases because each is answered No. Its single line and the stock of
    // 996, which is 1000 less the 4 sold, must therefore be unchanged after each pass.
    sale::Sale sale = newSale(sale::presalePolicy);
    add(sale, "1001", 4);
    for (const Case& each : cases) {
        cashier.start([&] { each.open(sale); }).expectScreen(each.screen);
        if (!each.item.empty()) cashier.enter(each.item).expectText("Confirma Cancelamento de Item ?");
        cashier.expectFocus("Não").press(Key::enter).expectFinished();
        EXPECT_EQ(shop.rows(saida::table).size(), 1U) << each.screen;
        EXPECT_EQ(shop.stockOf("1001"), 996) << each.screen;
    }
}

TEST_F(CounterDialogs, TheNfceGridIsAWindowOverTheCounterAndNotInItsPlace) {
    const std::string nota = shop.sale();
    cashier.start([&] { showLineTaxes(station, nota, list, LineGrid::nfce); }).expectScreen("itens");
    cashier.screenshot("/tmp/orvak-itens.png");
    // Strictly smaller in both directions: a grid that filled 1366 by 768 would hide the counter
    // beneath it.
    EXPECT_LT(cashier.screen().width, 1366);
    EXPECT_LT(cashier.screen().height, 768);
    cashier.click("Finalizar").expectFinished();
}

TEST_F(CounterDialogs, EachItemGridShowsAllItsColumnsAtOnce) {
    const std::string nota = shop.sale();
    for (const LineGrid variant : {LineGrid::nfce, LineGrid::nfe}) {
        cashier.start([&] { showLineTaxes(station, nota, list, variant); });
        // Kept in a variable because the iterator found below points into its controls.
        const forms::Snapshot screen = cashier.screen();
        const auto grid =
            std::ranges::find(screen.controls, forms::ControlSnapshot::Kind::grid, &forms::ControlSnapshot::kind);
        // An assertion that ends the test, since the next lines would otherwise dereference the
        // end iterator.
        ASSERT_NE(grid, screen.controls.end());
        EXPECT_EQ(grid->headers.size(), variant == LineGrid::nfce ? 15U : 13U) << screen.id;
        EXPECT_EQ(grid->headersInSight, grid->headers) << screen.id << ": none scrolled out of sight";
        cashier.click("Finalizar").expectFinished();
    }
}

TEST_F(CounterDialogs, TheNfceGridShowsPricesToTwoDecimalsAndKeepsTheStoredOnes) {
    const std::string nota = shop.sale();
    // Set in the table directly, to have a third decimal that the grid cannot show: 4.335 appears
    // as 4,34.
    shop.set(saida::table, saida::byNotaCliente, nota, saida::unitario, "4.335"_d);
    cashier.start([&] { showLineTaxes(station, nota, list, LineGrid::nfce); }).expectScreen("itens");
    EXPECT_EQ(cashier.rows().at(0).at(4), "4,34");
    // Changing the discount saves the line. If the grid wrote back what it shows, the stored price
    // would turn from 4.335 into 4.34.
    cashier.enterUntil("Desconto").enter("1").click("Finalizar").expectFinished();
    const tables::Row line = shop.rows(saida::table).front();
    EXPECT_THAT((std::array{line[saida::unitario], line[saida::desconto]}), ElementsAre("4.335"_d, 1));
}

TEST_F(CounterDialogs, TheNfceGridRefusesEachWriteOnceTheNoteHasItsProtocol) {
    const std::string nota = shop.sale();
    cashier.start([&] { showLineTaxes(station, nota, list, LineGrid::nfce); }).expectScreen("itens");
    cashier.clickCell(0, "Codfisc").enter("5405");
    // Read after the first accepted write, so it holds the new 5405 together with the `st` and
    // `classi` that the refused writes must leave alone.
    const tables::Row before = shop.rows(saida::table).front();
    EXPECT_EQ(before[saida::codfisc], "5405");

    // Authorised meanwhile, as by the counter beneath or another terminal.
    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::nprot, "135260000000001");
    // The grid was opened before the protocol existed, so a check made only on opening would let
    // this through. The refusal has to come at the write itself.
    cashier.type("610").press(Key::enter).expectMessage("NF-e Homologada, Nao pode ser Editada");
    cashier.clickCell(0, "NCM").enter("09012100").expectMessage("NF-e Homologada, Nao pode ser Editada");
    cashier.click("Finalizar").expectFinished();
    const tables::Row line = shop.rows(saida::table).front();
    EXPECT_THAT((std::array{line[saida::codfisc], line[saida::st], line[saida::classi]}),
                ElementsAre("5405", before[saida::st], before[saida::classi]));
}

TEST_F(CounterDialogs, TheNfeGridStoresWhatIsTypedAndDerivesNothing) {
    const std::string nota = shop.sale();
    cashier.start([&] { showLineTaxes(station, nota, list, LineGrid::nfe); }).expectScreen("itens1");
    // A base of 10 at 17 percent would give 1.70, but the amount passed over with a bare Enter
    // stays 0.
    cashier.enterUntil("Base ICMS").enter("10").enter().enter("17").click("Finalizar").expectFinished();
    const tables::Row line = shop.rows(saida::table).front();
    EXPECT_THAT((std::array{line[saida::bicms], line[saida::vlicms], line[saida::imposto]}), ElementsAre(10, 0, 17));
}

/// The modalities are copies of the table's. Another station saves or deletes the one under the cursor: a move and
/// Enter go nowhere but tell it, and the Enter typed on after the notice chooses nothing until the user aims again.
TEST_F(CounterDialogs, AModalityThatAnotherStationChangedIsToldAndNotChosen) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const support::KeyOnChangedRow& each : support::keysOnChangedRows({Key::up, Key::enter})) {
        SCOPED_TRACE(each.name());
        const auto [key, removed] = each;
        // The pass before has altered or deleted BOLETO, so each pass begins from the same three
        // rows.
        shop.empty(modpag::table);
        shop.add(modpag::table, "tipo|desc\nA|A VISTA\nB|BOLETO\nC|CARTAO");
        std::optional<std::string> chosen;
        cashier.start([&] { chosen = pickModalityCode(station); }).expectScreen("tbmpag").press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(0), "B");

        tables::Table theirs = other->open(modpag::table);
        const tables::Row boleto = theirs.rows().toVector().at(1);
        const std::string notice = support::changeElsewhere(
            theirs, boleto, removed, [](tables::Row& row) { row.set(modpag::desc, "BOLETO 30 DIAS"); });
        cashier.press(key).expectMessage(notice);
        cashier.press(Key::enter).expectScreen("tbmpag");
        EXPECT_EQ(cashier.currentRow().at(1), removed ? "CARTAO" : "BOLETO 30 DIAS");
        // Up reaches A in both cases, from the reread B or from the C that the cursor fell to when
        // B went.
        cashier.press(Key::up).press(Key::enter).expectFinished();
        EXPECT_EQ(chosen, "A");
    }
}

/// The lines of a note being keyed at the NF-e counter are copies of its stored lines. Another station saves or
/// deletes the one under the cursor: a move, Enter and typing over it go nowhere but tell it, the copy is read again
/// or goes, what is typed on after the notice is stored nowhere, and the line aimed at again takes what is typed.
TEST_F(CounterDialogs, AKeyedLineThatAnotherStationChangedIsToldAndTakesNothing) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    // The digit stands for typing over the cell, which must be stopped at its first key just as a
    // move or Enter is.
    for (const support::KeyOnChangedRow& each : support::keysOnChangedRows({Key::up, Key::enter, forms::keyOf('5')})) {
        SCOPED_TRACE(each.name());
        const auto [key, removed] = each;
        shop.empty(saida::table);
        shop.add(saida::table,
                 "nota|cliente|tipo_c_d|codigo|item|codfisc\n0100050|0100001|C|1001|1|5102\n"
                 "0100050|0100001|C|1002|2|5102\n0100050|0100001|C|1003|3|5102");
        cashier.start([&] { showLineTaxes(station, "0100050", list, LineGrid::nfeCounter); });
        cashier.expectScreen("itensnfe").expectFocus("Codfisc").press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(1), "1002");

        tables::Table theirs = other->open(saida::table);
        const tables::Row line = theirs.find(saida::byNotaCliente, {"0100050", "0100001", "C", "1002"}).value();
        const std::string notice =
            support::changeElsewhere(theirs, line, removed, [](tables::Row& row) { row.set(saida::codfisc, "6102"); });
        cashier.press(key).expectMessage(notice);
        // This is what a user who has not noticed the message types on. It must not land on the
        // reread line, nor on 1003, which takes the cursor when 1002 is deleted.
        cashier.type("5403").press(Key::enter).expectScreen("itensnfe");
        EXPECT_EQ(cashier.currentRow().at(1), removed ? "1003" : "1002");
        EXPECT_EQ(cashier.currentRow().at(4), removed ? "5102" : "6102");
        cashier.press(Key::up).type("5405").press(Key::enter).click("Finalizar").expectFinished();
        std::vector<std::string> stored{"5405", "6102", "5102"};
        if (removed) stored.erase(stored.begin() + 1);
        EXPECT_EQ(shop.column(saida::table, saida::codfisc), stored);
    }
}

}  // namespace
}  // namespace orvak::counter
