/*
 * Plays an operator at the order counter, key by key, and checks the screens, the messages and the
 * rows left in the tables. The fixture starts showCounter through the cashier; the clerk types the
 * sequences that many tests share, on that same cashier. A counter must be open before the clerk
 * can act, so startOrder and recall open one first. Stored orders, switches and rights are mostly
 * planted before the counter starts, and the header, lines, titles and stock are read back
 * afterwards.
 */
#include "sales/presale/presale_counter.h"

#include "common/access/authorisation.h"
#include "common/access/permissions.h"
#include "data/tables/config.h"
#include "data/tables/kvrconf.h"
#include "data/tables/modpag.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tbpag.h"
#include "data/tables/venda.h"
#include "platform/base/encoding.h"
#include "platform/forms/number_messages.h"
#include "support/counters/counter_test_base.h"
#include "support/counters/presale_clerk.h"

namespace orvak::presale {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using tables::Row;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sale number and customer code happen to have the same digits here but belong to different
// tables; use the constant that fits the column.
constexpr char firstOrder[] = "0100001";
constexpr char ana[] = "0100001";
// These two repeat the texts told by switchLineKind, so a change there has to be made here as
// well.
constexpr char returnsOn[] = "Sistema em modo de devolução de mercadoria";
constexpr char returnsOff[] = "Sistema em modo de de saida de mercadoria";

class PresaleCounter : public support::CounterTestBase {
protected:
    support::Operator& open() {
        return cashier.start([this] { showCounter(station); });
    }
    /// With 100,00 of goods on it.
    void startOrder() {
        open();
        clerk.beginOrder();
        clerk.ringUp("1001", "10");
    }
    // Puts an order straight into the tables without going through the counter. Its ten pieces
    // come to 100,00, the figure from which the tests on recalled orders calculate.
    std::string storedOrder(Date date = {}) {
        return shop.sale({.items = {{.quantidade = 10}}, .cliente = ana, .tipo = "A", .data = date});
    }
    // Opens a counter of its own. Where one is already running, the tests call clerk.recall
    // directly instead.
    support::Operator& recall(const std::string& number) {
        open();
        return clerk.recall(number);
    }
    // Replaces the whole set of rights by one built from a row with this single field, so a right
    // set by an earlier call does not carry over. The station is the one the counter uses, which
    // lets a test change a right while the counter is open.
    void setRight(const tables::TextField& right, std::string_view value) {
        station.permissions() = common::Permissions{Row{kvrconf::table}.set(right, value)};
    }

    support::PresaleClerk clerk{cashier};
};

// The till's own code is refused and a blank one leads to the screen for a walk-in's name and
// address. Three pieces at 10,00 and two at 18,75 make the 67,50 expected below, and five pieces
// in all.
TEST_F(PresaleCounter, ACashOrderLeavesHeaderLinesTitleAndStockButNoDocument) {
    open().enter("001").enter("CAIXA").expectMessage("Cliente Invalido").enter(" ");
    cashier.expectScreen("cliav").enter("JOSE").enter().enter("RUA A").expectScreen("tabpr").enter();
    clerk.ringUp("1001", "3");
    clerk.ringUp("1004", "2");
    cashier.expectValue("vsubtot", "67,50").expectValue("vitem", "5,000");
    // Until the order is closed its lines are kept under the terminal's placeholder number;
    // closing moves both to 0100001, as the check after payment shows.
    EXPECT_THAT(lines(saida::nota), Each("0199999"));

    clerk.closeWithoutDiscount().expectValue("vnota", firstOrder);
    clerk.payCash("100").expectMessage("Confirma Imprimir Pré-Venda?").press(Key::enter);
    // The change was the dialog's to show: the next order begins from a subtotal of nothing.
    cashier.expectFocus("vfunc").expectValue("vsubtot", "0,00");
    EXPECT_TRUE(cashier.screen().shows("Subtotal"));
    EXPECT_FALSE(cashier.screen().shows("Troco"));
    cashier.press(Key::escape).expectFinished();

    // Of the 100 handed over, the title records the 67,50 due and not the change. The tipo, modelo
    // and cpimp fields stay blank, since an order carries no fiscal document. Three pieces of 1001
    // sold bring its stock from 1000 to 997.
    const Row header = shop.header(firstOrder);
    EXPECT_EQ(header[notasaid::total], "67.5"_d);
    EXPECT_EQ(header[notasaid::nome] + "," + header[notasaid::obsc], "JOSE,RUA A");
    EXPECT_EQ(header[notasaid::vendedor] + header[notasaid::mod] + header[notasaid::baixaf], "001VS");
    EXPECT_EQ(header[notasaid::tipo] + header[notasaid::modelo] + header[notasaid::cpimp], "");
    EXPECT_THAT(lines(saida::nota), ElementsAre(firstOrder, firstOrder));
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001\\1"));
    EXPECT_THAT(titles(receber::pago), ElementsAre("67.5"_d));
    EXPECT_EQ(shop.stockOf("1001"), 997);
}

// The legends are looked for at the start, with a line on the order and once more after payment,
// since blanking the screen must not lose them for the next order.
TEST_F(PresaleCounter, TheOpeningNamesTheKeysAndShowsNoProductAndAPaidOrderBlanksTheScreen) {
    open().expectFocus("vfunc");
    for (const char* legend : {"F2 - TABELA DE SISTEMA", "F3 - CANCELAR ITEM", "F4 - CANCELAR NOTA",
                               "Esc - FINALIZAR NOTA", "F7 - NAVEGAR ITEM", "Alt  F1 - CALCULADORA"}) {
        EXPECT_TRUE(cashier.screen().shows(legend)) << legend;
    }
    // F6, F8 and F9 work without being named.
    for (const char* legend : {"F6 -", "F8 -", "F9 -"}) EXPECT_FALSE(cashier.screen().shows(legend)) << legend;
    cashier.expectValue("VDESC1", "");
    clerk.beginOrder();
    clerk.ringUp("1001", "1");
    EXPECT_TRUE(cashier.screen().shows("F4 - CANCELAR NOTA"));
    clerk.closeWithoutDiscount();
    clerk.payCash().expectMessage("Confirma Imprimir Pré-Venda?");
    // The paid order leaves the screen blank while it is printed and handed on.
    const forms::Snapshot paid = cashier.coveredScreen();
    for (const char* gone : {"CAMISETA", "Subtotal", "Vend/Repres.", "F2 - TABELA DE SISTEMA"}) {
        EXPECT_FALSE(paid.shows(gone)) << gone;
    }
    cashier.answer(Answer::no).expectFocus("vfunc").expectValue("VDESC1", "");
    EXPECT_TRUE(cashier.screen().shows("F2 - TABELA DE SISTEMA"));
}

TEST_F(PresaleCounter, TheOrderIsPrintedOnYesAndAlwaysFromTheLastLineAndTheTransferIsOfferedWhereSet) {
    // A value in trq is what makes the counter offer the transfer; with a blank one the second
    // question in the loop would not come.
    shop.config(config::trq, "C:\\OUTRA");
    shop.config(config::tiporel, "N");
    const os::Path printFile = station.folders().textReport();
    struct Case {
        int instalments;
        std::string question;
        Answer answer;
        bool printed;
    };
    const std::vector<Case> cases{{1, "Confirma Imprimir Pré-Venda?", Answer::no, false},
                                  {1, "Confirma Imprimir Pré-Venda?", Answer::yes, true},
                                  {3, "Confirma Imprimir Pré Venda?", Answer::no, false},
                                  {4, "Confirma Imprimir Pré Venda?", Answer::no, true}};
    open();
    for (const Case& paid : cases) {
        SCOPED_TRACE(paid.instalments);
        clerk.beginOrder();
        clerk.ringUp("1001", "12");
        clerk.closeWithoutDiscount().enter(std::to_string(paid.instalments));
        for (int instalment = 1; instalment <= paid.instalments; ++instalment) {
            // Terms run 30, 60, 90 and 120 days. The payment type is typed for the first
            // instalment alone; the rows after it are confirmed without one.
            clerk.payInstalment(std::to_string(30 * instalment), instalment == 1 ? "A" : "");
        }
        // Each question ends in a run of blanks that belongs to it.
        cashier.expectMessage(paid.question);
        EXPECT_EQ(cashier.screen().message, paid.question + std::string(38, ' '));
        cashier.answer(paid.answer).expectMessage("Transferir Pedido?");
        EXPECT_EQ(cashier.screen().message, "Transferir Pedido?" + std::string(38, ' '));
        cashier.press(Key::enter).expectFocus("vfunc");
        ASSERT_EQ(shop.files().isFile(printFile), paid.printed);
        if (!paid.printed) continue;
        // The order, with its last instalment found among its titles.
        const std::string order = shop.column(notasaid::table, notasaid::nota).back();
        const std::string last = order + "-" + std::to_string(paid.instalments);
        EXPECT_THAT(fromWindows1252(shop.files().read(printFile)), ::testing::HasSubstr(last));
        // The file has to go before the next round, or its presence would pass for a print that
        // the next case did not make.
        shop.files().remove(printFile);
    }
    // One title for each instalment: 1 + 1 + 3 + 4.
    EXPECT_EQ(titles(receber::valor).size(), 9);
}

// Two pieces at 10,00 less one returned at 5,00 give 15,00. The factor 1,10 raises the prices to
// 11,00 and 5,50, of the returned line too, so the subtotal is 22,00 - 5,50 = 16,50.
TEST_F(PresaleCounter, F6TurnsToReturnsAndF9MultipliesEveryPrice) {
    open();
    clerk.beginOrder();
    clerk.ringUp("1001", "2");
    shop.product("2001", {.venda = 5});
    cashier.press(Key::f6).expectMessage(returnsOn);
    clerk.ringUp("2001");
    cashier.press(Key::f6).expectMessage(returnsOff).press(Key::f9).enter("1,10");
    cashier.expectValue("vsubtot", "16,50").expectValue("vitem", "2,000").expectValue("vvolume", "1,000");
    EXPECT_THAT(lines(saida::unitario), ElementsAre(11, "5.5"_d));
    // The returned piece was added to the stock.
    EXPECT_EQ(shop.stockOf("2001"), 101);

    // Leaving the question for the factor with Esc ends the whole counter, not just the question.
    cashier.press(Key::f9).press(Key::escape).expectMessage("Tabela Inválida").expectFinished();
}

// The tax base typed in the list must show in the counter's own row once the list is closed, and
// must still be in the stored line after the order gets its number.
TEST_F(PresaleCounter, F7EditsTaxFieldsThatTheListShowsAndTheCloseKeeps) {
    startOrder();
    cashier.press(Key::f7).expectScreen("itens").clickCell(0, "Base ICMS").enter("80");
    cashier.press(Key::escape).expectScreen("itens").press(forms::alt('F'));
    EXPECT_THAT(cashier.currentRow(), ::testing::Contains("80,00"));
    clerk.closeWithoutDiscount();
    EXPECT_THAT(lines(saida::bicms), ElementsAre(80));
}

/// The product codes that the list of the lines' taxes shows, as it shows them.
std::vector<std::string> codesInList(const forms::Snapshot& list) {
    // Looks the column up by its heading, so the order of columns may change. Controls that are
    // not grids, or grids without that heading, are passed over before the position is used. With
    // no such grid the result is empty, and two matching grids would be strung together.
    std::vector<std::string> codes;
    for (const auto& control : list.controls) {
        const auto column = std::ranges::find(control.headers, "Codigo");
        if (control.kind != forms::ControlSnapshot::Kind::grid || column == control.headers.end()) continue;
        for (const auto& row : control.rows) codes.push_back(row.at(column - control.headers.begin()));
    }
    return codes;
}

TEST_F(PresaleCounter, F7LeavesTheCounterFreeAndItsListShowsTheLinesKeyedMeanwhile) {
    startOrder();
    shop.product("2001", {.venda = 5});
    cashier.press(Key::f7).expectScreen("itens");
    EXPECT_THAT(codesInList(cashier.screen()), ElementsAre("1001"));

    cashier.focusWindow().expectScreen("venped");
    clerk.ringUp("2001", "2");
    // Typed without Enter, so that the code is still unfinished when the focus moves to the list.
    cashier.type("10");
    cashier.focusWindow("itens");
    // The list was opened with one line; it shows the second, rung up at the counter since,
    // without being opened again.
    EXPECT_THAT(codesInList(cashier.screen()), ElementsAre("1001", "2001"));
    cashier.clickCell(1, "Codfisc").enter("5405");

    // Its own key closes the list; the counter is as it was left, half a code typed in its field.
    cashier.press(forms::alt('F')).expectScreen("venped").expectFocus("vcodigo").expectValue("vcodigo", "10");
    cashier.expectValue("vsubtot", "110,00");
    // The "10" left in the field and this "01" make the code 1001. One more piece at 10,00 takes
    // the subtotal from 110,00 to 120,00.
    cashier.enter("01").enter("1").expectFocus("vcodigo").expectValue("vsubtot", "120,00");
    EXPECT_THAT(lines(saida::codfisc), ElementsAre(::testing::_, "5405", ::testing::_));
}

// While the pick-list is open the item list cannot be given the focus, which is why focusWindow
// throws. Once a product is chosen, the counter goes on at the quantity as if no list stood beside
// it.
TEST_F(PresaleCounter, F7WithTheListOpenBringsItForwardAndTheCountersOwnListsHoldBoth) {
    startOrder();
    // Esc is no key of the list; at the counter the pick-list opens over both and hands its choice to the counter.
    cashier.press(Key::f7).expectScreen("itens").press(Key::escape).expectScreen("itens");
    cashier.focusWindow("venped").press(Key::f2).expectScreen("tabest");
    EXPECT_THROW(cashier.focusWindow("itens"), std::runtime_error);
    cashier.enter().expectScreen("venped").expectFocus("vquant").enter("1").expectFocus("vcodigo");

    // F7 again gives the focus to the list on show rather than open a second one over it.
    cashier.press(Key::f7).expectScreen("itens");
    EXPECT_EQ(codesInList(cashier.screen()).size(), 2U);
    cashier.press(forms::alt('F')).expectScreen("venped").expectFocus("vcodigo");
    // With the one list closed there is no other window to go to. Had the second F7 opened another
    // list, this call would find it instead of throwing.
    EXPECT_THROW(cashier.focusWindow(), std::runtime_error);
}

// Product 2001 is priced at 12,00 so that typing "12" in the price list finds it rather than 1001
// at 10,00. The three windows are the counter, the item list and the price list; the choice closes
// the last and leaves two.
TEST_F(PresaleCounter, F8OpensThePriceListBesideTheCounterAndUnderTheItemList) {
    startOrder();
    shop.product("2001", {.venda = 12});
    cashier.press(Key::f7).expectScreen("itens").focusWindow("venped").press(Key::f8).expectScreen("tabestv");
    EXPECT_EQ(cashier.screen().windows, 3);
    // The item list stays on top of the price list, and both take input beside the counter.
    cashier.focusWindow().expectScreen("itens").focusWindow().expectScreen("venped");
    cashier.focusWindow("tabestv").type("12").enter().expectScreen("venped").expectFocus("vquant");
    cashier.enter("1").expectFocus("vcodigo");
    EXPECT_EQ(cashier.screen().windows, 2);
    EXPECT_THAT(lines(saida::codigo), ElementsAre("1001", "2001"));
}

TEST_F(PresaleCounter, ALineTakenOutAtTheCounterTakesWhatWasHalfTypedOverItInTheListNowhere) {
    startOrder();
    clerk.ringUp("1004", "2");
    // The "59" is left in the cell without Enter, so it has not been stored when the line under it
    // is cancelled. The "2" given to the cancel screen is the item number of 1004, the second line
    // rung up.
    cashier.press(Key::f7).expectScreen("itens").clickCell(1, "Codfisc").type("59");
    cashier.focusWindow("venped").press(Key::f3).expectScreen("canfsm").enter("2").click("Sim");

    // The list stands on the line that is left, and shows it as its current one; nothing of the "59" reached it, and
    // the next key there tells so before it counts: as a line taken out here, not at another terminal.
    cashier.focusWindow("itens");
    EXPECT_THAT(codesInList(cashier.screen()), ElementsAre("1001"));
    EXPECT_THAT(cashier.currentRow(), ::testing::Contains("1001"));
    EXPECT_THAT(lines(saida::codfisc), ElementsAre("5102"));
    // The first Alt+F is used up by the message and leaves the list open; the second one closes
    // it. The remaining line must keep its 5102 throughout, or the unfinished entry would have
    // landed on the wrong product.
    cashier.press(forms::alt('F')).expectMessage("Registro excluido. Não foi possível fazer alteração.");
    cashier.expectScreen("itens").press(forms::alt('F')).expectScreen("venped");
    EXPECT_THAT(lines(saida::codfisc), ElementsAre("5102"));
}

// The same line taken out at another terminal is told as such.
TEST_F(PresaleCounter, ALineTakenOutAtAnotherTerminalUnderWhatWasHalfTypedInTheListIsToldAsTheirs) {
    startOrder();
    clerk.ringUp("1004", "2");
    cashier.press(Key::f7).expectScreen("itens").clickCell(1, "Codfisc").type("59");
    // A second station with its own table handle stands for the other terminal, so this counter
    // has no part in the deletion and cannot know of it beforehand.
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table theirs = other->open(saida::table);
    for (const Row& line : theirs.rows()) {
        if (line[saida::codigo] == "1004") theirs.remove(line).orThrow();
    }
    cashier.focusWindow("venped").focusWindow("itens");
    // The text names another terminal, unlike the one told after a cancellation at this counter.
    // The two cases must stay apart, because the operator would otherwise look for a colleague who
    // did nothing.
    cashier.press(forms::alt('F'))
        .expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
}

// The user cancels at the counter the line that the list beside stands on: the list is drawn again without it, and he
// aims there anew at what it shows; no other terminal took it.
TEST_F(PresaleCounter, ALineCancelledAtTheCounterUnderTheListsCursorIsNoOtherTerminalsDeletion) {
    startOrder();
    clerk.ringUp("1004", "2");
    // Here the cursor merely stands on the second line and nothing is typed over it, so its
    // cancellation loses no entry and calls for no message.
    cashier.press(Key::f7).expectScreen("itens").press(Key::down);
    EXPECT_THAT(cashier.currentRow(), ::testing::Contains("1004"));
    cashier.focusWindow("venped").press(Key::f3).expectScreen("canfsm").enter("2").click("Sim");

    cashier.focusWindow("itens");
    EXPECT_THAT(codesInList(cashier.screen()), ElementsAre("1001"));
    cashier.clickCell(0, "Codfisc").enter("5405").press(forms::alt('F')).expectScreen("venped");
    EXPECT_THAT(lines(saida::codfisc), ElementsAre("5405"));
    // The whole transcript is searched, since a wrong message could have come at any step and been
    // passed over by the ones that follow.
    EXPECT_THAT(cashier.transcript(), ::testing::Not(::testing::Contains(::testing::HasSubstr("outro terminal"))));
}

// Closing the order moves its lines from the placeholder to 0100001 while the list stands open.
// The list has to move with them: it must still show the line, and an edit made in it must reach
// the line under its new number.
TEST_F(PresaleCounter, TheListOfTheLinesFollowsTheOrderToItsNumberAndEndsWithIt) {
    startOrder();
    cashier.press(Key::f7).expectScreen("itens").focusWindow("venped");
    clerk.closeWithoutDiscount().expectValue("vnota", firstOrder);
    cashier.focusWindow("itens");
    EXPECT_THAT(codesInList(cashier.screen()), ElementsAre("1001"));
    cashier.clickCell(0, "Codfisc").enter("5405");
    EXPECT_THAT(lines(saida::codfisc), ElementsAre("5405"));

    cashier.focusWindow("venped");
    clerk.payCash().expectMessage("Confirma Imprimir Pré-Venda?").answer(Answer::no);
    cashier.expectFocus("vfunc");
    // The list ended with the paid order, so there is no such window left to focus. One left open
    // would show the lines of an order that is already finished.
    EXPECT_THROW(cashier.focusWindow("itens"), std::runtime_error);

    // The next order's F7 opens one list, of that order alone; F4 closes the counter and the list with it.
    clerk.beginOrder();
    clerk.ringUp("1004");
    cashier.press(Key::f7).expectScreen("itens");
    EXPECT_THAT(codesInList(cashier.screen()), ElementsAre("1004"));
    cashier.focusWindow("venped").press(Key::f4);
    clerk.callSupervisor().click("Sim").expectFinished();
}

// Ringing up takes the ten pieces from the stock before the order is closed. Cancelling must
// therefore put them back, to 1000, and remove the lines kept under the placeholder, although no
// numbered order was written.
TEST_F(PresaleCounter, F4GivesBackTheStockOfAnOrderThatHasNoNumberYet) {
    startOrder();
    cashier.press(Key::f4);
    clerk.callSupervisor().click("Sim").expectFinished();
    EXPECT_THAT(lines(saida::item), IsEmpty());
    EXPECT_EQ(shop.stockOf("1001"), 1000);
}

// The date in dt_alt makes this order an old one, so F6 asks for the right. Without it the key
// passes in silence and the focus stays on the code; after the change of right the same open
// counter obeys.
TEST_F(PresaleCounter, ReturnsOnAnOrderOfAnEarlierDayNeedTheRightAndStopAtWhatWasSold) {
    const std::string order = storedOrder(station.day() - 3);
    setHeader(order, notasaid::dt_alt, station.day() - 3);
    setRight(kvrconf::excnota, "N");
    recall(order).press(Key::f6).expectFocus("vcodigo");

    setRight(kvrconf::excnota, "S");
    // Ten pieces were sold, so eleven are refused and the quantity is asked again. Four are
    // accepted and bring the total from 100,00 to 60,00, stored in the header at once.
    cashier.press(Key::f6).expectMessage(returnsOn).enter("1001").enter("11");
    cashier.expectMessage("Quantidade de devolucao maior do que consta na Nota.").enter("4");
    EXPECT_EQ(shop.header(order)[notasaid::total], 60);
}

// With pendencia P and yesterday's datal the counter starts in returns, so the first piece is
// recorded as D before any F6. The key then leaves returns on, and the second piece is a D as
// well.
TEST_F(PresaleCounter, AnOrderThatWasPendingOnAnEarlierDayTakesOnlyReturns) {
    const std::string order = storedOrder();
    setHeader(order, notasaid::pendencia, "P");
    setHeader(order, notasaid::datal, station.day() - 1);
    // With today's date here F6 needs no right, which keeps this test to the approval rule alone.
    setHeader(order, notasaid::dt_alt, station.day());
    recall(order);
    clerk.ringUp("1001");
    cashier.press(Key::f6).expectMessage(returnsOn);
    clerk.ringUp("1001");
    EXPECT_THAT(lines(saida::tipo_c_d), ElementsAre("C", "D", "D"));
}

// The first order is marked in dvimp, and the return is refused at the code, before a quantity is
// asked. F6 itself still works although the right is withdrawn, because the order does not count
// as one of an earlier day.
TEST_F(PresaleCounter, NoReturnFollowsThePrintedOnesAndOneBeyondTheSubtotalIsRecordedWithAWarning) {
    const std::string order = storedOrder();
    setHeader(order, notasaid::dvimp, "S");
    setRight(kvrconf::excnota, "N");
    recall(order).press(Key::f6).expectMessage(returnsOn).enter("1001");
    cashier.expectMessage("Não é permitido devolucao <nota ja foi impressa>").expectValue("vcodigo", "");
    cashier.press(Key::f9).press(Key::escape).expectMessage("Tabela Inválida").expectFinished();
    EXPECT_THAT(lines(saida::tipo_c_d), ElementsAre("C"));

    const Decimal coffee = shop.stockOf("1004");
    startOrder();
    // Six pieces at 18,75 are 112,50 against goods of 100,00, which leaves -12,50. The message
    // does not undo the line: it is stored as D and the six pieces are added to the stock.
    cashier.press(Key::f6).expectMessage(returnsOn).enter("1004").enter("6");
    cashier.expectMessage("Nota com valor negativo não é aceita no sistema!").expectFocus("vcodigo");
    cashier.expectValue("vsubtot", "-12,50");
    EXPECT_THAT(lines(saida::tipo_c_d), ElementsAre("C", "C", "D"));
    EXPECT_EQ(shop.stockOf("1004"), coffee + 6);
}

// Two orders are refused on different grounds, each with its own text: the first because it is
// pending, the second, with the mterm switch on, as an order of an earlier day.
TEST_F(PresaleCounter, WhatWentOutPendingOrOnAnEarlierDayStaysWhole) {
    const Date earlier = station.day() - 2;
    const Decimal stock = shop.stockOf("1001");
    const std::string pending = storedOrder(earlier);
    setHeader(pending, notasaid::pendencia, "P");
    setHeader(pending, notasaid::dt_alt, earlier);
    shop.set(saida::table, saida::byNota, pending, saida::dt_alt, earlier);
    recall(pending).press(Key::f3).expectScreen("canfsm").enter("1").click("Sim");
    cashier.expectMessage("Item de pendencia não pode ser excluida").expectFocus("vcodigo");
    cashier.press(Key::f4).expectMessage("Nota de pendencia não sera excluida").expectFocus("vcodigo");
    // Without a price factor F9 closes the counter.
    cashier.press(Key::f9).press(Key::escape).expectMessage("Tabela Inválida").expectFinished();

    shop.switches().mterm = true;
    const std::string old = storedOrder(earlier);
    recall(old).press(Key::f4).expectMessage("Nota não pode ser excluida").expectFocus("vcodigo");

    // A refusal must not leave the work half done, so lines, stock and headers are all compared
    // with what stood there before.
    EXPECT_EQ(lines(saida::nota), (std::vector<std::string>{pending, old}));
    EXPECT_EQ(shop.stockOf("1001"), stock);
    EXPECT_EQ(shop.rows(notasaid::table).size(), 2U);
}

// The payment type P has to exist in tbpag before it can be typed. Paying with it marks the line
// and the title, and on recall the counter asks before it goes on.
TEST_F(PresaleCounter, GoodsOnApprovalAreMarkedAndTheirRecallIsConfirmed) {
    shop.add(tbpag::table, "codigo|desc\nP|Pendente");
    startOrder();
    clerk.closeWithoutDiscount().enter("1");
    clerk.payInstalment("0", "P");
    clerk.declinePrint();
    EXPECT_THAT(lines(saida::situacao), ElementsAre("P"));
    EXPECT_THAT(titles(receber::pg), ElementsAre("*"));

    clerk.recall(firstOrder).expectMessage("Nota de pendência continuar").answer(Answer::yes);
    // Product 1002 is not on the order. Saying Yes to the question is not enough: the approval
    // order still turns it down.
    cashier.enter("1002").expectMessage("Mercadoria não pertence a nota confirma inclusão").answer(Answer::yes);
    cashier.expectMessage("Nota é de Pendência  Produto Inválido");
    EXPECT_EQ(shop.header(firstOrder)[notasaid::pendencia], "P");
}

// Up and Left both lead back from the seller to the same question. The coupon and the invoice are
// refused because their document numbers are filled in, not for their model alone.
TEST_F(PresaleCounter, ProposesTheTerminalsLatestOrderAndRefusesFiscalDocuments) {
    const std::string nfce = shop.sale({.modelo = "65"});
    const std::string nfe = shop.sale({.modelo = "55"});
    setHeader(nfce, notasaid::nnfce, "000000001");
    setHeader(nfe, notasaid::nprot, "132260000000001");
    // Higher than both orders but in another terminal's range, so the proposal must still be the
    // invoice stored last under this one.
    shop.add(notasaid::table, "nota\n0200007");

    open().press(Key::up).expectMessage("Confirma Alterar nota").answer(Answer::no).expectFinished();
    open().press(Key::left).answer(Answer::yes).expectValue("vnota", nfe).enter();
    cashier.expectMessage("NF-e nao pode ser viszualizado como pedido").expectFinished();
    recall(nfce).expectMessage("NFC-e nao pode ser viszualizado como pedido").expectFinished();
    // A number that is not stored and a blank one are told in the same words, and the counter
    // stays open at the seller.
    recall("0100077").expectMessage("Nota nao Encontrada");
    clerk.recall(" ").expectMessage("Nota nao Encontrada").expectFocus("vfunc");
}

// With automatic numbering off, 0100077 is taken as the number of a new order instead of being
// reported as not found. Lines go under it from the start, and its title is numbered with a slash
// where an automatically numbered order has a backslash.
TEST_F(PresaleCounter, WithManualNumbersAnUnknownOneStartsAnOrderUnderItClosedAsAnAlteration) {
    shop.switches().numerodenotaautomatico = false;
    shop.config(config::nose, "X7");
    recall("0100077");
    clerk.beginOrder();
    clerk.ringUp("1001");
    clerk.closeWithoutDiscount();
    clerk.payCash();
    EXPECT_THAT(lines(saida::nota), ElementsAre("0100077"));
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100077/1"));
    // Its header row is new, but neither the proposed payment types nor the price mode of a new order are written.
    const Row header = shop.header("0100077");
    EXPECT_EQ(header[notasaid::tipo] + header[notasaid::nose], "CX7");
    EXPECT_EQ(header[notasaid::mod] + header[notasaid::tipoN[2]] + header[notasaid::tipoN[12]], "");
}

// The titles' types are read before the recall and must be the same after a No to reopening them.
// The payment type in the header is stored apart from the titles and is checked on its own.
TEST_F(PresaleCounter, AChangedOrderWithTheSameTotalMayKeepItsTitles) {
    shop.config(config::rtv, "N");
    const std::string order = storedOrder();
    const auto before = titles(receber::tipo);
    recall(order);
    clerk.closeWithoutDiscount();
    clerk.payCash().expectMessage("Confirma reabrir titulo no receber").answer(Answer::no);
    clerk.declinePrint();
    EXPECT_EQ(titles(receber::tipo), before);
    EXPECT_EQ(shop.header(order)[notasaid::tipo1], "D");
}

// The item is refused with a message, while the discount of 5 and the count of 3 are dropped
// without one: the subtotal stays 100,00 and the count 1. The operator can still go through the
// payment and finish.
TEST_F(PresaleCounter, AUserWhoMayNotChangeOrdersAddsNothingAndStillGetsOut) {
    const std::string order = storedOrder();
    // A value that differs from the total, so that the 100 found at the end proves that the
    // payment was written.
    setHeader(order, notasaid::valor1, 70);
    setRight(kvrconf::vendam1, "N");
    recall(order).enter("1001").expectMessage("Ususario nao tem permissao de Alterar pedido Fechado");
    clerk.closeItems().enter().enter("5").expectValue("vsubtot", "100,00").enter("3").expectValue("vezes", "1");
    clerk.payInstalment("30");
    clerk.declinePrint().expectFocus("vfunc");
    EXPECT_EQ(shop.header(order)[notasaid::valor1], 100);
}

// The code is calculated from the station's day, so the test holds on whatever day it runs. With
// the right code the coupon no longer protects the item, and the usual cancel screen follows.
TEST_F(PresaleCounter, AnItemOfAnOrderWithAFiscalCouponGoesOnlyWithTheDayCode) {
    const std::string order = storedOrder();
    setHeader(order, notasaid::cupomf, "123");
    recall(order).press(Key::f3).expectMessage("Nota contem cupom fiscal nao pode excluir item ");
    cashier.expectScreen("senham1").enter(std::to_string(common::dayCode(station.day())));
    cashier.expectScreen("canfsm").enter("1").click("Sim").expectFocus("vcodigo");
    EXPECT_THAT(lines(saida::item), IsEmpty());
}

// The amount -1 first brings up the commission, with the seller's 5,00 proposed; 100 does not fit
// the field and 7,5 is taken. Then comes the refusal of the negative amount.
TEST_F(PresaleCounter, TheCommissionIsAskedAtEveryEnterAndEscSkipsNothing) {
    shop.config(config::cominf, "S");
    shop.set(venda::table, venda::byNumero, "001", venda::comissao, 5);
    startOrder();
    clerk.closeItems()
        .enter("-1")
        .expectValue("Comissão", "5,00")
        .enter("100")
        .expectMessage("O valor 100 não cabe no campo 'Comissão'.");
    cashier.enter("7,5").expectMessage("Nota não fecha com valor negativo");
    // The new amount asks again and proposes the 7,50 kept from before. Esc drops the "9" typed
    // over it but not the discount of 10, so the total is 90,00 and 7.5 is stored.
    cashier.enter("10").expectValue("Comissão", "7,50").type("9").press(Key::escape);
    cashier.expectScreen("desconto")
        .press(Key::escape)
        .expectFocus("vezes")
        .expectValue("Valor Total da Nota", "90,00");
    EXPECT_EQ(shop.header(firstOrder)[notasaid::comissao], "7.5"_d);
}

TEST_F(PresaleCounter, ANegativePercentageIsRefusedAndAHeldHeaderLetsTheLineWait) {
    startOrder();
    clerk.closeItems().enter().enter("-5").expectMessage("Nota não fecha com valor negativo").enter("0").enter("1");
    {
        // Holds the header row until the end of this block. Meanwhile the instalment cannot be
        // recorded: the focus stays on its value and no title is written, rather than a title
        // without its header.
        const auto held = shop.hold(notasaid::table, notasaid::byNota, firstOrder);
        clerk.payInstalment("30", "A").expectFocus("vvalor1");
        EXPECT_THAT(titles(receber::valor), IsEmpty());
    }
    // With the row free again, a single Enter records the waiting instalment, without typing it
    // anew.
    cashier.enter();
    EXPECT_THAT(titles(receber::valor), ElementsAre(100));
}

TEST_F(PresaleCounter, TheLastLineFillsUpOnlyAChequeThatReplacesAStoredOne) {
    // Pays with four cheques, which uses up the payment lines. The fourth number has one digit
    // more than the others, so the filling with zeros can be told from the plain split after four
    // digits.
    const auto payByCheques = [this] {
        clerk.closeWithoutDiscount().enter("4");
        for (const char* cheque : {"04561", "04562", "04563", "045678"}) {
            cashier.enter("30").enter().enter("C").enter("001").enter(cheque).enter();
        }
        // Paid off on the last line, the order goes to the printer all the same.
        clerk.declinePrint().expectScreen("menurel").click("Sair").expectFocus("vfunc");
    };
    // The first time 045678 is stored as 0456/78. When the order is recalled and paid again, the
    // part after the slash is filled up to seven digits on the fourth line, giving 0456/0000078,
    // while the third keeps 0456/3.
    startOrder();
    payByCheques();
    EXPECT_EQ(shop.header(firstOrder)[notasaid::cheque4], "0456/78");
    clerk.recall(firstOrder);
    payByCheques();
    EXPECT_EQ(shop.header(firstOrder)[notasaid::cheque3], "0456/3");
    EXPECT_EQ(shop.header(firstOrder)[notasaid::cheque4], "0456/0000078");
}

// Zero and 21 lie just outside the range and have a message each. Three instalments of 100,00
// leave a cent over: 2 x 33,33 + 33,34; five come out even at 20,00.
TEST_F(PresaleCounter, TheCountIsOneToTwentyAndTabOnAnyRowRecordsItsInstalment) {
    startOrder();
    clerk.closeWithoutDiscount().enter("0").expectMessage("Numero de Parcela tem que ser maior que zero");
    cashier.enter("21").expectMessage("Numero de Parcela Invalida").expectValue("vezes", "1").enter("3");
    cashier.expectValue("vezdesc", "2 Parcela(s) de 33,33").expectValue("vezdesc1", "1 Parcela de 33,34");
    cashier.screenshot("/tmp/orvak-vezdesc.png");
    // Going back to the count is still possible here because no instalment has been recorded yet.
    cashier.press(Key::left).expectFocus("vezes").enter("5").expectValue("vezdesc", "5 Parcela(s) de 20,00");
    EXPECT_FALSE(cashier.sees("vezdesc1")) << "a split without remainder takes one label";
    for (const char* term : {"30", "60", "90"}) clerk.payInstalment(term, "A");
    // Tab on the fourth row records its 20,00 as Enter would. The screen has four rows, so the
    // fifth instalment is typed on the first one again.
    cashier.enter("120").enter().enter().expectFocus("vvalor4").press(Key::tab).expectFocus("vprazo1");
    EXPECT_THAT(titles(receber::valor), ElementsAre(20, 20, 20, 20));
    clerk.payInstalment("150");
    clerk.declinePrint();
    EXPECT_EQ(shop.header(firstOrder)[notasaid::n_vezes], 5);
    EXPECT_EQ(titles(receber::dt_venc).back(), station.day() + 150);
}

// A modality with a count of zero would leave nothing to pay, so it is refused and asked again,
// with no count in the header and no title written.
TEST_F(PresaleCounter, AModalityOfNoInstalmentsAndAnUnknownPriceModeAreRefused) {
    shop.switches().modalidadepagamento = true;
    shop.add(modpag::table, "tipo|desc|nvezes\nZ0|NADA|0");
    startOrder();
    clerk.closeItems().enter().enter().expectFocus("VMODPAG");
    cashier.enter("Z0").expectMessage("Numero de Parcela tem que ser maior que zero").expectFocus("VMODPAG");
    EXPECT_EQ(shop.header(firstOrder)[notasaid::n_vezes], 0);
    EXPECT_THAT(titles(receber::valor), IsEmpty());
    cashier.press(Key::escape).expectFinished();

    const std::string order = storedOrder();
    setHeader(order, notasaid::mod, "Z");
    // The unknown mode is set in the header and in the line alike. The product must be refused
    // before its line is written or its stock taken: the two lines counted below are those of the
    // two orders, one each.
    shop.set(saida::table, saida::byNota, order, saida::xmod, "Z");
    const Decimal stock = shop.stockOf("1001");
    recall(order).enter("1001").expectMessage("Tabela de preço inválida: <Z>").expectFocus("vcodigo");
    EXPECT_EQ(lines(saida::nota).size(), 2U);
    EXPECT_EQ(shop.stockOf("1001"), stock);
}

// Three pieces at 0,3333 would be 0,9999. The row shows 1,0000, the partial total 0,9990 and the
// instalment 1,0000, each with four decimals.
TEST_F(PresaleCounter, LongPricesShowFourDecimalsUpToThePayment) {
    shop.switches().precocommaisdetrescasasdecimal = shop.switches().alterarprecodoitemnanota = true;
    open();
    clerk.beginOrder();
    cashier.enter("1001").expectScreen("preco").enter("0,3333").enter("3");
    EXPECT_THAT(cashier.currentRow(), ::testing::IsSupersetOf({"0,3333", "1,0000"}));
    clerk.closeWithoutDiscount().expectValue("Total Parcial da Nota", "0,9990");
    cashier.enter("1").expectValue("vvalor1", "1,0000");
}

// Half of 100,00 is 50,00, and the whole substitution of 12,00 goes on the first instalment, not
// divided between the two: 62,00.
TEST_F(PresaleCounter, AChangedOrderPutsTheSubstitutionOnItsFirstInstalmentAgain) {
    shop.profile(202);
    const std::string order = storedOrder();
    setHeader(order, notasaid::icmsubst, 12);
    recall(order);
    clerk.closeWithoutDiscount().enter("2").enter("30").expectValue("vvalor1", "62,00");
}

// Each switch brings a question that is otherwise not asked, and each answer must end up in the
// tables: R17 and the fiscal quantity of 2 in the line, the N in the header. With that N no title
// is written although the order is paid.
TEST_F(PresaleCounter, OptionalQuestionsReachTheOrder) {
    auto& switches = shop.switches();
    switches.emvendausarromaneio = switches.controlarestoquefiscal = switches.envendapulardesconto = true;
    switches.pedidocombaixadefinanceiro = false;
    open().enter("001").enter(ana).expectScreen("romaneio").enter("R17").enter();
    cashier.expectMessage("Pedido com Emissão de nota Fiscal ?").answer(Answer::yes);
    clerk.ringUp("1001", "2");
    cashier.press(Key::escape)
        .expectScreen("baixafin")
        .enter("N")
        .expectMessage("Confirma Nota Fiscal?")
        .press(Key::enter);
    clerk.payCash();

    EXPECT_THAT(lines(saida::quant_f), ElementsAre(2));
    EXPECT_THAT(lines(saida::romaneio), ElementsAre("R17"));
    EXPECT_EQ(shop.header(firstOrder)[notasaid::baixaf], "N");
    EXPECT_THAT(titles(receber::numero), IsEmpty());
}

// Skipping the discount must not skip the modality with it. The instalments are confirmed with
// blank terms and take the 30 and 60 days of ZZ, which the due dates show.
TEST_F(PresaleCounter, WhereTheDiscountIsSkippedTheModalityIsTypedAllTheSame) {
    shop.switches().modalidadepagamento = shop.switches().envendapulardesconto = true;
    shop.add(modpag::table, "tipo|desc|nvezes|tipo1|pr1|pr2\nZZ|30 E 60|2|A|30|60");
    startOrder();
    cashier.press(Key::escape).expectMessage("Confirma Nota Fiscal?").answer(Answer::no).expectFocus("VMODPAG");
    EXPECT_TRUE(cashier.sees("vezes"));
    cashier.enter("ZZ");
    clerk.payInstalment("");
    clerk.payInstalment("");
    clerk.declinePrint();
    EXPECT_THAT(titles(receber::dt_venc), ElementsAre(station.day() + 30, station.day() + 60));
}

// One choice of ZZ settles two instalments, their terms and their type A, so the operator just
// confirms both rows. The next order then starts at the product code with the customer already
// filled in.
TEST_F(PresaleCounter, AModalityFixesCountTermsAndTypesAndThePartiesAreKept) {
    shop.switches().modalidadepagamento = shop.switches().envendaparardiretonocodigo = true;
    shop.add(modpag::table, "tipo|desc|nvezes|tipo1|pr1|pr2\nZZ|30 E 60|2|A|30|60");
    startOrder();
    clerk.closeItems().enter().enter().expectFocus("VMODPAG").enter("ZZ");
    clerk.payInstalment("");
    clerk.payInstalment("");
    clerk.declinePrint().expectFocus("vcodigo").expectValue("vcodcli", ana).press(Key::escape).expectFinished();
    // This is a new run of showCounter with a new counter object, so the customer must have been
    // kept outside the one that ended. Here the focus starts at the seller again.
    open().expectFocus("vfunc").expectValue("vcodcli", ana);

    EXPECT_THAT(titles(receber::dt_venc), ElementsAre(station.day() + 30, station.day() + 60));
    EXPECT_THAT(titles(receber::tipo), Each("A"));
    EXPECT_EQ(shop.header(firstOrder)[notasaid::modpag], "ZZ");
}

}  // namespace
}  // namespace orvak::presale
