// Orders at the pre-sale counter, from the login on.
#include "data/tables/config.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "platform/base/encoding.h"
#include "support/counters/presale_clerk.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The number a fresh shop gives its first order; the titles are built on it, as in 0100001/1. The
// customer code expected in vcodcli has the same digits, so a match there speaks for the customer
// and not for the order.
constexpr char firstOrder[] = "0100001";

class PresaleJourney : public support::ProgramTest {
protected:
    // Logs in anew on every call, so a second call within a test starts the program again and
    // meets whatever the first run left behind.
    support::Operator& openCounter() {
        return logIn().click("Gerenciamento").click("Pré-Venda").expectScreen("venped");
    }

    /// Of 30,00 and 37,50.
    void keyTwoLines() {
        // Three at 10,00 and two at 18,75 bring the order to 67,50, the sum from which the
        // discounts, instalments and titles expected below are worked out.
        clerk.beginOrder();
        clerk.ringUp("1001", "3");
        clerk.ringUp("1004", "2");
    }

    // The print file holds Windows-1252 text, converted here so that accented words can be
    // compared with the literals of the tests.
    std::string printed() { return fromWindows1252(shop.files().read(station.folders().company / "TESTE.txt")); }

    // Reads the column over the whole table and not for one order, so a test that makes two orders
    // gets the lines of both, one order after the other.
    template <typename T>
    std::vector<T> lines(const tables::Field<T>& field) {
        return shop.column(saida::table, field);
    }
    template <typename T>
    std::vector<T> titles(const tables::Field<T>& field) {
        return shop.column(receber::table, field);
    }

    support::PresaleClerk clerk{cashier};
};

TEST_F(PresaleJourney, FiveChequesAndThePrintedOrder) {
    openCounter();
    keyTwoLines();
    clerk.closeWithoutDiscount().enter("5").expectText("5 Parcela(s) de 13,50");
    // The first cheque is keyed in full. For the later ones the clerk just confirms, and the
    // number rises by one per instalment: 0000078 on the first becomes 0000082 on the fifth,
    // behind the same 0456.
    cashier.enter("30").enter().enter("C").enter("341").enter("04560000078").enter();
    for (const std::string term : {"60", "90", "120"}) clerk.payInstalment(term).enter().enter();
    clerk.payInstalment("150").enter().enter().expectMessage("Confirma Imprimir Pré-Venda?").answer(Answer::yes);
    cashier.click("Relatorio A4").enter().expectScreen("preview").expectText("CAFÉ TORRADO 500G").expectText("67,50");
    cashier.press(Key::escape).expectFocus("vfunc").press(Key::escape);

    EXPECT_THAT(titles(receber::valor), AllOf(::testing::SizeIs(5), Each("13.5"_d)));
    EXPECT_EQ(titles(receber::numero).back(), "0100001\\5");
    EXPECT_EQ(titles(receber::cheque).back(), "0456/0000082");
    EXPECT_EQ(titles(receber::dt_venc).back(), station.day() + 150);
    EXPECT_EQ(shop.header(firstOrder)[notasaid::n_vezes], 5);
}

TEST_F(PresaleJourney, DiscountsByValueAndByPercentStayWithinTheLimit) {
    shop.config(config::descmax, 10);
    openCounter();
    keyTwoLines();
    // The limit is 10% of 67,50, that is 6,75, so 6,76 is refused for one cent. The 7 keyed in the
    // discount screen meets the same limit when that screen is left; 4,50 passes and leaves 63,00.
    clerk.closeItems().enter("6,76").expectMessageWith("Desconto Maximo permitido em Dinheiro é de ->       6,75");
    cashier.enter("5").expectScreen("desconto").enter("7").press(Key::escape).expectMessageWith("Desconto Maximo");
    cashier.enter("5").enter("4,50").press(Key::escape).expectValue("Valor Total da Nota", "63,00");
    clerk.payCash();
    clerk.declinePrint();

    keyTwoLines();
    // The bare Enter passes over the discount by value to reach the one by percent, where 11 is
    // above the limit and 10 takes 6,75 off, leaving 60,75.
    clerk.closeItems().enter().enter("11").expectMessage("Desconto maximo permetido em % -> 10").enter("10");
    clerk.payCash();

    EXPECT_THAT(shop.column(notasaid::table, notasaid::desconto), ElementsAre("4.5"_d, "6.75"_d));
    EXPECT_THAT(shop.column(notasaid::table, notasaid::total), ElementsAre(63, "60.75"_d));
    // A discount by value is shared among the lines by their amounts: 4,50 x 30 / 67,50 = 2,00 and
    // 4,50 x 37,50 / 67,50 = 2,50. The one by percent stays on the header, hence the zeros of the
    // second order.
    EXPECT_THAT(lines(saida::desconto), ElementsAre(2, "2.5"_d, 0, 0));
    EXPECT_THAT(titles(receber::valor), ElementsAre(63, "60.75"_d));
}

TEST_F(PresaleJourney, AFinancedOrderEndsWithItsBooklet) {
    shop.profile(124);
    openCounter();
    clerk.beginOrder();
    clerk.ringUp("1001", "101");
    clerk.closeItems().enter("10").press(Key::escape).expectMessage("Usar Tabela Financeira ").answer(Answer::yes);
    cashier.enter("100").answer(Answer::yes);
    clerk.payInstalment("0", "D").press(Key::up, 9).enter();
    cashier.expectMessage("Valor da Prestação é de ->  348,86  Nº Vezes ->03  Total =>  1.046,57").answer(Answer::yes);
    cashier.expectValue("Valor Total da Nota", "1.046,57").expectValue("vezes", "3").enter();
    clerk.payInstalment("30", "O");
    clerk.payInstalment("60");
    clerk.payInstalment("90");
    clerk.declinePrint().expectMessage("Imprimir Carnê").answer(Answer::yes).expectFocus("vfunc");

    // Three times 348,86 would be 1.046,58, one cent above the total agreed, so the last title
    // carries the difference.
    EXPECT_THAT(titles(receber::valor), ElementsAre("348.86"_d, "348.86"_d, "348.85"_d));
    EXPECT_THAT(printed(), AllOf(HasSubstr("100,00"), HasSubstr("0100001\\3"), HasSubstr("348,85")));
    EXPECT_EQ(shop.shell.batches.size(), 1U);
}

TEST_F(PresaleJourney, APrintedOrderLosesAnItemAndThenGoesAltogetherWithASupervisor) {
    shop.config(config::tiporel, "N");
    const Decimal coffee = shop.stockOf("1004");
    openCounter();
    keyTwoLines();
    clerk.closeWithoutDiscount();
    clerk.payCash().answer(Answer::yes);
    EXPECT_THAT(printed(), HasSubstr("CAFE TORRADO"));

    // Item 2 is the coffee, and its stock must return to the figure read before the order was
    // keyed. The order, now of 30,00, has to be closed and paid again, and its new title must
    // replace the one of 67,50 instead of joining it.
    clerk.recall(firstOrder).press(Key::f3);
    clerk.callSupervisor().expectScreen("canfs345").enter("2").click("Sim").expectValue("vsubtot", "30,00");
    EXPECT_EQ(shop.stockOf("1004"), coffee);
    clerk.closeWithoutDiscount();
    clerk.payCashAgain("30");
    clerk.declinePrint();
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001/1"));
    EXPECT_THAT(titles(receber::valor), ElementsAre(30));

    // Answering Não goes back to vcodigo with the order still there to delete; the second F4 needs
    // the supervisor once more.
    clerk.recall(firstOrder).press(Key::f4);
    clerk.callSupervisor().expectScreen("ccupom").click("Não").expectFocus("vcodigo").press(Key::f4);
    clerk.callSupervisor().click("Sim").expectScreen("DRAVO");

    EXPECT_THAT(shop.rows(notasaid::table), IsEmpty());
    EXPECT_THAT(lines(saida::item), IsEmpty());
    EXPECT_THAT(titles(receber::numero), IsEmpty());
    EXPECT_EQ(shop.stockOf("1001"), 1000);
    // The exclusion tables take the order as it stood when it was deleted, so 1001 is the one line
    // there. The coffee, removed earlier, is traced by the message log, which names both items.
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::nota), ElementsAre(firstOrder));
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::codigo), ElementsAre("1001"));
    EXPECT_THAT(shop.column(mensagem::table, mensagem::mensagem),
                ElementsAre(HasSubstr("Usuario GERENTE, Item da Nota Excluido-> 0100001, 1004"),
                            HasSubstr("Usuario GERENTE, Item da Nota Excluido-> 0100001, 1001")));
}

TEST_F(PresaleJourney, AnOrderInInstalmentsLosesALineIsPaidAgainAndThenGoesWithAllItsTitles) {
    shop.config(config::tiporel, "N");
    const Decimal coffee = shop.stockOf("1004");
    openCounter();
    keyTwoLines();
    clerk.closeWithoutDiscount().enter("3");
    clerk.payInstalment("30", "A");
    clerk.payInstalment("60");
    clerk.payInstalment("90").expectMessage("Confirma Imprimir Pré Venda?").answer(Answer::yes);
    EXPECT_THAT(titles(receber::valor), ElementsAre("22.5"_d, "22.5"_d, "22.5"_d));

    // The line goes; the order, paid again in two, keeps no third instalment and no third title.
    clerk.recall(firstOrder).press(Key::f3);
    clerk.callSupervisor().expectScreen("canfs345").enter("2").click("Sim").expectValue("vsubtot", "30,00");
    clerk.closeWithoutDiscount().enter("2");
    // The first slot still offers 22,50 from the former closing, and 12 is keyed over it. For the
    // second, 15 would make 27 in all, so the counter refuses it and puts in what is missing: 30 -
    // 12 = 18.
    cashier.enter("30").enter().enter().expectValue("vvalor1", "22,50").enter("12");
    cashier.enter("60").enter().enter().enter().expectMessage("Valor Invalido").enter("15");
    cashier.expectMessage("Valor de venda invalido para o numero de Parcela ").expectValue("vvalor2", "18,00").enter();
    clerk.declinePrint();

    const auto paid = shop.header(firstOrder);
    EXPECT_EQ(paid[notasaid::n_vezes], 2);
    EXPECT_EQ(paid[notasaid::valor2], 18);
    // Paying again in two must also clear the slots beyond the second, or the header would keep
    // the 22,50 of the former third instalment.
    for (int slot = 3; slot <= 20; ++slot) EXPECT_EQ(paid[notasaid::valorN[slot]], 0) << "slot " << slot;
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001/1", "0100001/2"));
    EXPECT_THAT(titles(receber::valor), ElementsAre(12, 18));
    EXPECT_EQ(shop.stockOf("1004"), coffee);

    clerk.recall(firstOrder).press(Key::f4);
    clerk.callSupervisor().expectScreen("ccupom").click("Sim").expectScreen("DRAVO");
    EXPECT_THAT(shop.rows(notasaid::table), IsEmpty());
    EXPECT_THAT(titles(receber::numero), IsEmpty());
    EXPECT_EQ(shop.stockOf("1001"), 1000);
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::n_vezes), ElementsAre(2));
}

TEST_F(PresaleJourney, AnOrderOutlivesTheProgram) {
    openCounter();
    keyTwoLines();

    // The order was left unclosed, and the restarted counter goes straight to vcodigo with both
    // lines in place. Rung up without a quantity, 1001 counts as one unit: 67,50 + 10,00 = 77,50,
    // and its stock ends at 1000 - 3 - 1 = 996.
    openCounter().expectFocus("vcodigo").expectValue("vcodcli", "0100001").expectValue("vsubtot", "67,50");
    clerk.ringUp("1001");
    clerk.closeWithoutDiscount();
    clerk.payCash();

    EXPECT_THAT(lines(saida::item), ElementsAre(1, 2, 3));
    EXPECT_THAT(lines(saida::nota), Each(firstOrder));
    EXPECT_EQ(shop.header(firstOrder)[notasaid::vendedor], "001");
    EXPECT_THAT(titles(receber::valor), ElementsAre("77.5"_d));
    EXPECT_EQ(shop.stockOf("1001"), 996);
}

}  // namespace
}  // namespace orvak
