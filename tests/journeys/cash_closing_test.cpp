/*
 * Plays shop days through a simulated cashier, takes each to the closing of its cash and checks
 * the printed report, the branch's closing date and the tables behind them. The first two tests
 * sell, move cash by hand and close from the menu; in the second, three counters feed one report
 * whose totals must agree. The last two press the keys that work everywhere while the report is
 * open and check that the program keeps running. Order matters: sales and cash entries come before
 * the closing, and confirming it ends the program.
 */
#include "common/text/numbers.h"
#include "data/tables/apagar.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "support/counters/nfce_test_base.h"
#include "support/counters/nfe_clerk.h"
#include "support/counters/presale_clerk.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::HasSubstr;
using ::testing::Not;

/// A day of the delivered installation, `[0015]S` among its settings, from the first sale to the next day's start.
class CashClosingJourney : public support::NfceTestBase<support::ProgramTest> {
protected:
    support::Operator& openCounter() override { return logIn().enter(); }

    std::string report() { return fromWindows1252(shop.files().read(station.folders().company / "teste.txt")); }

    /// The day's sales on receivables of that letter, as the report prints an amount.
    std::string receivedBy(const std::string& letter) {
        // Rows whose codigo is CAIXA stay out of the sum. The three-counter test receives 5,00 in
        // cash by hand before it asks for letter D, and still expects 20,00, the counter sale
        // alone.
        Decimal sum;
        for (const tables::Row& row : shop.rows(receber::table)) {
            if (row[receber::tipo] == letter && row[receber::dt_emissao] == station.day() &&
                row[receber::codigo] != "CAIXA") {
                sum += row[receber::valor];
            }
        }
        return common::crz(sum);
    }

    // The clerks are built on the same cashier that the tests drive, so their steps and the direct
    // cashier calls share one session and have to follow each other in screen order.
    support::ShopPeers peers{shop};
    support::NfeClerk nfeClerk{cashier};
    support::PresaleClerk presaleClerk{cashier};
};

TEST_F(CashClosingJourney, TheDayIsClosedFromTheMenuAndTheNextOneOpensUnasked) {
    // An ASSERT, so that a station without this switch stops here rather than failing later at
    // some unrelated screen.
    ASSERT_TRUE(station.switches().mterm);
    startSale();
    ringUp("1001", "2");
    closeWithoutDiscount();
    payCash();
    // Both questions are declined to leave the counter; the menu steps below start from the main
    // screen.
    cashier.expectMessage("Nova NFC-e").answer(Answer::no).expectMessage("Alterar NFC-e").answer(Answer::no);
    // Two more sales come from the shop's helper instead of the counter. With the 20,00 in cash,
    // 10,00 by cheque and 4 x 7,50 = 30,00 on letter A they make the report's 60,00 and its three
    // notes.
    shop.sale({.tipo = "C"});
    shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}, .tipo = "A"});

    cashier.expectScreen("DRAVO").menu("Financeiro > Caixa > Pagamentos").expectScreen("pagame");
    cashier.enter("Cafe").enter("3").enter("D").enter().press(Key::escape).answer(Answer::no);
    cashier.menu("Financeiro > Caixa > Saldo de Caixa").enter("40").answer(Answer::yes);
    cashier.menu("Financeiro > Caixa > Fechar Caixa").expectScreen("reltela");
    // The cash line is what was sold less what was paid out and what stays for tomorrow: 20,00 -
    // 3,00 - 40,00 = -23,00. A negative figure is therefore expected here.
    for (const char* line :
         {":(D)  20,00\r\n", " VENDA A VISTA CHEQUE   :(C)  10,00\r\n", ":(A)   30,00\r\n",
          "          TOTAL VENDA             60,00\r\n", "       DINHEIRO       :(D)        -23,00\r\n",
          "SALDO DE CAIXA                     40,00\r\n", "   3 NOTA(S) DE: 0100001  A   0100003\r\n"}) {
        EXPECT_THAT(report(), HasSubstr(line));
    }
    // Leaving the report is what brings up the question. Only after the yes does the program
    // finish and the branch's dataf become today.
    cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fim do Fechamento").expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());
    EXPECT_TRUE(shop.files().exists(shop.files().absolute("\\LER\\FEC0110")));

    // The new day asks nothing: its backup is made, the user is told, and the login follows.
    shop.clock.advanceDays(1);
    // The closing ended the first run, so the next day needs a program started afresh, after the
    // clock has moved.
    startProgram().enter().expectMessageWith("Atencao favor fazer copia externa").expectScreen("senha");
    cashier.enter(demo::userPassword).expectScreen("DRAVO");
    // Yesterday's sales do not count as movement of the new day, so a closing asked for now gets a
    // message instead of a report.
    cashier.menu("Financeiro > Caixa > Fechar Caixa").expectMessageWith("Não existe nenhum movimento feito hoje");
}

TEST_F(CashClosingJourney, ADayAtTheThreeCountersAgreesToTheCentWithItsNotesAndReceivables) {
    // Cash at the NFC-e counter: 20,00.
    startSale();
    ringUp("1001", "2");
    closeWithoutDiscount();
    payCash();
    cashier.expectMessage("Nova NFC-e").answer(Answer::no).expectMessage("Alterar NFC-e").answer(Answer::no);

    // Two cheques for later at the pre-sale counter, 30,00; then an order on the card in three, cancelled.
    cashier.expectScreen("DRAVO").click("Gerenciamento").click("Pré-Venda").expectScreen("venped");
    presaleClerk.beginOrder();
    presaleClerk.ringUp("1001", "3");
    presaleClerk.closeWithoutDiscount().enter("2");
    // The first cheque is typed field by field, the second through the clerk. Each is half of 3 x
    // 10,00, and 30 and 60 days from 10/03/2026 give the 09/04 and 09/05 that the report lists at
    // 15,00 each.
    cashier.enter("30").enter().enter("C").enter("341").enter("04560000078").enter();
    presaleClerk.payInstalment("60").enter().enter();
    presaleClerk.declinePrint();
    presaleClerk.beginOrder();
    presaleClerk.ringUp("1004", "2");
    presaleClerk.closeWithoutDiscount().enter("3");
    presaleClerk.payInstalment("30", "A");
    presaleClerk.payInstalment("60");
    presaleClerk.payInstalment("90");
    presaleClerk.declinePrint();
    // The last row is the order just saved, so its number has to be taken before another note is
    // added.
    const std::string cancelled = shop.rows(notasaid::table).back()[notasaid::nota];
    presaleClerk.recall(cancelled).press(Key::f4);
    presaleClerk.callSupervisor().expectScreen("ccupom").click("Sim").expectScreen("DRAVO");

    // An NF-e in two monthly instalments, 67,50, and a return of part of it.
    cashier.click("Acesso Rapido").click("MENUNFE");
    nfeClerk.beginSale();
    // 3 x 10,00 + 2 x 18,75 = 67,50, which two monthly instalments split into 33,75 each.
    nfeClerk.ringUp("1001", "3");
    nfeClerk.ringUp("1004", "2");
    nfeClerk.closeItems();
    nfeClerk.saveNoteData();
    nfeClerk.payMonthly(2, "U").expectMessage("Confirma Emitir NF-e?").answer(Answer::yes);
    cashier.expectMessage("Nova NF-e");
    // Taken before the return is issued, while the sale is still the last note; the return has to
    // quote this key as its reference.
    const std::string saleKey = shop.rows(notasaid::table).back()[notasaid::chavenf];
    cashier.answer(Answer::no).answer(Answer::no).click("Operações Fiscal").click("customerReturnWithTaxes");
    nfeClerk.beginReturnNote();
    nfeClerk.ringUp("1001", "2").expectScreen("ipi").enter().enter();
    nfeClerk.closeItems().fill("Chave de Referência", saleKey).expectScreen("chave").press(Key::escape);
    nfeClerk.saveNoteData();
    nfeClerk.payAndIssue().expectMessage("Nova NF-e").answer(Answer::no).answer(Answer::no);
    EXPECT_EQ(peers.fiscalFaults(), "");
    // Comparing the whole column shows both that the cancelled order was recorded and that no
    // other note was.
    EXPECT_EQ(shop.column(ntexclui::table, ntexclui::nota), std::vector<std::string>{cancelled});

    // Cash paid out and received by hand, and the balance left for tomorrow.
    cashier.expectScreen("DRAVO").menu("Financeiro > Caixa > Pagamentos").expectScreen("pagame");
    cashier.enter("Cafe").enter("3").enter("D").enter().press(Key::escape).answer(Answer::no);
    cashier.menu("Financeiro > Caixa > Recebimentos").expectScreen("recebi");
    cashier.enter("Troco").enter("5").enter("D").enter().press(Key::escape).answer(Answer::no);
    cashier.menu("Financeiro > Caixa > Saldo de Caixa").enter("40").answer(Answer::yes);

    // Checks the receivables before the closing, so that a wrong amount in the report can be told
    // from a wrong amount in the table.
    EXPECT_EQ(receivedBy("D"), "20,00");
    EXPECT_EQ(receivedBy("C"), "30,00");
    EXPECT_EQ(receivedBy("U"), "67,50");
    cashier.menu("Financeiro > Caixa > Fechar Caixa").expectScreen("reltela");
    // The cash is 20,00 sold, 3,00 paid out, 40,00 left for tomorrow and 5,00 received by hand; the cancelled order
    // counts nowhere, and the return only against the goods.
    for (const char* line : {
             " Dinheiro                                  :(D)  20,00\r\n",
             "\r\n VENDA A PRAZO CHEQUE        :(C)  30,00\r\n",
             "\r\n       DUPLICATA             :(U)   67,50\r\n",
             "\r\n          TOTAL VENDA             117,50\r\n",
             "\r\n       DINHEIRO       :(D)        -18,00\r\n",
             ("\r\nANA PAULA RIBEIRO          09/04/2026      15,00\r\nANA PAULA RIBEIRO          09/05/2026      "
              "15,00\r\n"
              "CHEQUE :        (C)        30,00\r\n       DUPLICATA      :(U)        67,50\r\n"),
             "\r\n       TOTAL                      79,50\r\n",
             "\r\nSALDO DE CAIXA                     40,00\r\n",
             "\r\n   4 NOTA(S) DE: 0100001  A   0100005\r\n\r\nNOTAS CANCELADAS:    1\r\n",
             "\r\n DEVOLUCAO DO DIA:        2\r\n SAIDAS DO DIA   :       10\r\n",
             ("\r\n     Saidas            117,50\r\n     Devolu\u2021ao          20,00\r\n     Desconto            "
              "0,00\r\n"
              "     Liquido            97,50\r\n"),
             "\r\n10/03/2026        40,00  09/04/2026        48,75\r\n09/05/2026        48,75\r\n",
         }) {
        // The other totals follow from the same figures: 20,00 + 30,00 + 67,50 = 117,50 sold, less
        // 20,00 returned leaves 97,50; -18,00 + 30,00 + 67,50 = 79,50. Each due date holds a
        // cheque and an instalment, 15,00 + 33,75 = 48,75. Five notes less the cancelled one are
        // four, and 2 + 3 + 3 + 2 = 10 units went out.
        EXPECT_THAT(report(), HasSubstr(line));
    }
    cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fim do Fechamento").expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());
}

/// The keys that work everywhere, and what each does over the closing's report, which holds the day's tables alone:
/// the screen that it opens, or the message that says which table the closing holds.
constexpr std::string_view heldByTheClosing = "em uso por outra rotina em andamento neste terminal. Conclua-a";
const std::array<std::pair<forms::Key, std::string_view>, 5> keysOverTheReport{{
    {forms::ctrl('L'), "senhasup"},
    {forms::ctrl('M'), heldByTheClosing},
    {forms::alt('M'), heldByTheClosing},
    {forms::alt(Key::f5), heldByTheClosing},
    {forms::alt('X'), "serasa"},
}};

/// Presses the key over the report and leaves whatever it opened, until the report is in front again. Answers what it
/// met: screens by name, messages by their text.
std::vector<std::string> pressOverTheReport(support::Operator& cashier, forms::Key key) {
    std::vector<std::string> met;
    cashier.press(key);
    // The bound keeps a screen that will not close from looping forever. Messages are left with
    // Enter and screens with Escape, each noted before it is left, so one that needs two presses
    // appears twice. The loop may also stop because the program ended or the bound was reached;
    // callers must check for the report themselves.
    for (int step = 0; step < 10 && cashier.running(); ++step) {
        const forms::Snapshot top = cashier.screen();
        if (top.kind == forms::Snapshot::Kind::message) {
            met.push_back(top.message);
            cashier.press(Key::enter);
        } else if (top.id != "reltela") {
            met.push_back(top.id);
            cashier.press(Key::escape);
        } else {
            break;
        }
    }
    return met;
}

TEST_F(CashClosingJourney, NoKeyThatWorksEverywhereEndsTheProgramOverTheClosingsReport) {
    shop.sale({.tipo = "D"});
    logIn().expectScreen("DRAVO").menu("Financeiro > Caixa > Fechar Caixa").expectScreen("reltela");
    for (const auto& [key, expected] : keysOverTheReport) {
        SCOPED_TRACE(forms::nameOf(key));
        const std::vector<std::string> met = pressOverTheReport(cashier, key);
        ASSERT_TRUE(cashier.running());
        // A key that did nothing gives an empty list, on which front() would be undefined, so the
        // size is asserted first. It also rules out a second screen or message behind the first.
        ASSERT_EQ(met.size(), 1U);
        EXPECT_THAT(met.front(), HasSubstr(expected));
        cashier.expectScreen("reltela");
    }
    cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fim do Fechamento").expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());
}

TEST_F(CashClosingJourney, NoKeyThatWorksEverywhereEndsTheProgramOverTheConsolesClosings) {
    shop.sale({.tipo = "D"});
    logIn().expectScreen("DRAVO").press(forms::ctrl('L')).enter("8051").enter();
    // Tab goes round the controls at most 40 times; if the console's button is never reached, the
    // focus check that follows fails.
    for (int pressed = 0; pressed < 40 && cashier.focus() != "Janela de Comando"; ++pressed) cashier.press(Key::tab);
    cashier.expectFocus("Janela de Comando").press(Key::enter).expectScreen("janelacomando");
    for (const char* closing : {"fechacai", "fe_caixa", "fe_caixa2b"}) {
        SCOPED_TRACE(closing);
        cashier.enter(std::string{"do "} + closing);
        while (cashier.screen().kind == forms::Snapshot::Kind::message) cashier.press(Key::enter);
        cashier.expectScreen("reltela");
        // The store's forms leave the bank slips free, so that screen opens over them.
        for (const auto& [key, expected] : keysOverTheReport) {
            SCOPED_TRACE(forms::nameOf(key));
            // Only the keys of the table are used here, not the expected texts: what opens may
            // differ over these forms, but nothing met may announce the program's end.
            for (const std::string& met : pressOverTheReport(cashier, key)) {
                EXPECT_THAT(met, Not(HasSubstr("finalizado")));
            }
            ASSERT_TRUE(cashier.running());
            cashier.expectScreen("reltela");
        }
        // Escape is repeated while a report is still in front, so the test does not depend on how
        // many presses a closing takes.
        cashier.press(Key::escape);
        while (cashier.screen().id == "reltela") cashier.press(Key::escape);
        // Declining keeps the day open and the console running, so the next closing in the list
        // starts from the same state; the date check after the loop confirms that none of them
        // closed the day.
        cashier.expectMessage("Confirma Fechar o Caixa?").answer(Answer::no);
        cashier.expectScreen("janelacomando");
    }
    EXPECT_TRUE(station.filial()[filial::dataf] < station.day());
}

}  // namespace
}  // namespace orvak
