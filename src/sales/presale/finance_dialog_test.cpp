/*
 * Drives `offerFinancePlan` through a simulated operator, on a closed sale of 1000 whose stored
 * count is 3. The tests start it with `offer`, or with `open`, which also says yes to the opening
 * question and so fits orders without a financed total. They then type into the form and compare
 * the screen, the returned `bill`, the order's header or the `financ` table with what the rules
 * give.
 */
#include "sales/presale/finance_dialog.h"

#include "data/tables/financ.h"
#include "data/tables/notasaid.h"
#include "support/counters/sale_test_base.h"

namespace orvak::presale {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;

class FinanceDialog : public support::SaleTestBase {
protected:
    FinanceDialog() {
        shop.empty(financ::table);
        // 3 gives a real instalment. 6 has a factor of 0, and so an instalment of 0. 24 is the
        // last row, where the grid opens when the stored count has no row.
        shop.add(financ::table, "npresta|fator|taxa\n3|0.38762|7.9\n6|0|0\n24|0.06|3");
        order.changeHeader([](tables::Row& header) { header.set(notasaid::n_vezes, 3); }).orThrow();
    }

    support::Operator& offer() {
        return cashier.start([this] { bill = offerFinancePlan(order, {.total = 1000}); });
    }
    support::Operator& open() {
        return offer().expectMessage("Usar Tabela Financeira ").answer(Answer::yes).expectFocus("ventrada");
    }
    void expectNothingFinanced() {
        cashier.expectFinished();
        EXPECT_EQ(bill.total, 1000);
        EXPECT_EQ(bill.instalments, std::nullopt);
        // A down payment accepted in the form must not reach the header unless the plan is
        // confirmed.
        EXPECT_EQ(order.header()[notasaid::tcjuros] + order.header()[notasaid::entrada], 0);
    }

    sale::Sale order = closedSale(sale::presalePolicy, {1000});
    sale::Bill bill;
};

TEST_F(FinanceDialog, FinancesWhatTheDownPaymentLeaves) {
    // 1000 is the whole total and leaves nothing to finance.
    open().enter("1000").expectMessage("Valor Invalido");
    cashier.enter("100").expectMessage("Confirma valor da entrada").answer(Answer::yes).enter("5").enter();
    cashier.enter(" ").expectMessage("Forma de Pagamento em Branco nao e Valido");
    cashier.enter("D").expectMessage("Venda nao Pode ser em Dinheiro");
    cashier.enter("C").enter("341").enter("04560000078").enter().expectFocus("Nº").enter();
    // (1000 - 100) x 0.38762 is 348.858, and three of them make 1046.574. The bill keeps that
    // figure, the header has two decimals.
    cashier.expectMessage("Valor da Prestação é de ->  348,86  Nº Vezes ->03  Total =>  1.046,57").answer(Answer::yes);

    EXPECT_EQ(bill.total, "1046.574"_d);
    EXPECT_EQ(bill.instalments, 3);
    const tables::Row header = order.header();
    EXPECT_EQ(header[notasaid::tcjuros], "1046.57"_d);
    EXPECT_EQ(header[notasaid::entrada], 100);
    EXPECT_EQ(header[notasaid::evalor1], 100);
    EXPECT_EQ(header[notasaid::evenc1], station.day() + 5);
    EXPECT_EQ(header[notasaid::etipo1] + header[notasaid::ebanco1] + header[notasaid::echeque1], "C3410456/0000078");
}

TEST_F(FinanceDialog, TheTypeListShowsItsChoiceInTheDownPaymentUntilTheUserConfirmsIt) {
    open().enter("100").expectMessage("Confirma valor da entrada").answer(Answer::yes).enter("5").enter();
    cashier.expectFocus("vetpg1").press(Key::f2).expectScreen("tbpag").enter();
    // The choice has filled in the type and its name, but `D` is not checked against the term of 5
    // days until Enter.
    cashier.expectScreen("financ").expectFocus("vetpg1").expectValue("vetpg1", "D").expectValue("vlabel1", "Dinheiro");
    cashier.enter().expectMessage("Venda nao Pode ser em Dinheiro").expectFocus("vetpg1");
}

// The type list belongs to the down payment's slot: once the slot is accepted and the dialog asks the count, a type
// chosen in the list reaches nothing.
TEST_F(FinanceDialog, ATypeChosenAfterTheDownPaymentWasAcceptedReachesNothing) {
    open().enter("100").expectMessage("Confirma valor da entrada").answer(Answer::yes).enter("5").enter();
    cashier.expectFocus("vetpg1").press(Key::f2).expectScreen("tbpag").focusWindow("financ").expectFocus("vetpg1");
    cashier.enter("C").enter("341").enter("04560000078").enter().expectFocus("Nº");
    // The list may be closed by now. If its window is still there, a choice made in it must change
    // nothing.
    if (cashier.screen().windows > 1) cashier.focusWindow("tbpag").press(Key::home).enter();
    cashier.expectScreen("financ").expectFocus("Nº").expectValue("vetpg1", "C");
    EXPECT_EQ(cashier.screen().windows, 1);
}

TEST_F(FinanceDialog, NoOpensTheTableAgainWhereAFactorCanBeCorrected) {
    open().enter().enter();
    cashier.expectMessage("Valor da Prestação é de ->  387,62  Nº Vezes ->03  Total =>  1.162,86").answer(Answer::no);
    cashier.enter().press(Key::right).enter("0,4").clickCell(0, "Nº").enter();
    // The new factor counts at once: 1000 x 0.4 is 400, and three times that is 1200.
    cashier.expectMessageWith("400,00").answer(Answer::yes).expectFinished();
    EXPECT_EQ(bill.total, 1200);
    EXPECT_THAT(shop.column(financ::table, financ::fator), ElementsAre("0.4"_d, 0, "0.06"_d));
}

TEST_F(FinanceDialog, OpensOnTheStoredCountOrAtTheEndOfTheTable) {
    // 6 has a row of its own. 2 has none, so the grid falls back to the last one.
    for (const auto& [stored, shown] : {std::pair{6, "6"}, std::pair{2, "24"}}) {
        order.changeHeader([stored](tables::Row& header) { header.set(notasaid::n_vezes, stored); }).orThrow();
        open().enter().expectFocus("Nº");
        EXPECT_EQ(cashier.currentRow().at(0), shown) << stored;
        cashier.stop();
    }
}

TEST_F(FinanceDialog, NeverFinancesNothingAndGivingUpLeavesTheOrderAlone) {
    // No row has the count 0, so the grid opens on 24, and one step up is the row of 6 with its
    // factor of 0.
    order.changeHeader([](tables::Row& header) { header.set(notasaid::n_vezes, 0); }).orThrow();
    offer().answer(Answer::no);
    expectNothingFinanced();

    // Without a term the payment is not deferred, so `D` passes here.
    open().enter("100").answer(Answer::yes).enter().enter().enter("D").enter();
    cashier.press(Key::up).enter().expectMessage("Valor Invalido");
    // Esc ends the offer because the plan is back at the count 0, which `finance` refuses.
    cashier.enter("0").press(Key::down, 2).enter().expectMessage("Numero de Parcela Invalida").press(Key::escape);
    expectNothingFinanced();
}

TEST_F(FinanceDialog, AnOrderFinancedBeforeStartsFromItsPlanWithoutTheQuestion) {
    const auto financed = [](tables::Row& header) {
        header.set(notasaid::tcjuros, 1).set(notasaid::n_vezes, 3).set(notasaid::entrada, 100);
    };
    order.changeHeader(financed).orThrow();
    // 0 keeps the stored 100 and Esc keeps the stored count of 3. That plan can be financed, so
    // the confirmation still comes, and its total replaces the 1 in the header.
    offer().expectValue("ventrada", "100,00").enter("0").press(Key::escape);
    cashier.expectMessageWith("348,86").answer(Answer::yes).expectFinished();
    EXPECT_EQ(order.header()[notasaid::tcjuros], "1046.57"_d);
}

}  // namespace
}  // namespace orvak::presale
