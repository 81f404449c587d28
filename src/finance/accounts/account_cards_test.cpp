#include "finance/accounts/account_cards.h"

#include <algorithm>

#include "data/tables/apagar.h"
#include "data/tables/contafun.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

// What the three account cards share, tried on each: a title that another station takes away while the card works on
// it, and the account list beside the line.
namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using tables::Row;

/// One card, with the titles A1 100,00, B2 200,00 and C3 300,00 of its party.
struct CardOfTest {
    std::string id;
    void (*open)(common::Station&, const std::string&);
    std::string party;
    const tables::TableDef* titles;
    tables::TextField number;
    tables::TextField account;
    std::string openTotal;
};

const CardOfTest customerCard{
    "movicli",         openCustomerCard, "0000001", &data::receber::table, data::receber::numero, data::receber::conta,
    "Valor a Receber:"};
const CardOfTest supplierCard{
    "movpag",        openSupplierCard, "01001", &data::apagar::table, data::apagar::numero, data::apagar::conta,
    "Valor a Pagar:"};
const CardOfTest employeeCard{
    "movfun",          openEmployeeCard, "00007", &data::contafun::table, data::contafun::numero, data::contafun::conta,
    "Valor a Receber:"};

class AccountCards : public support::ShopTest {
protected:
    AccountCards() {
        shop.customer("0000001");
        shop.supplier("01001");
        shop.add(data::tbpag::table, "codigo\nC");
        shop.add(data::plano::table, "codigo|descricao\n10100001|ALUGUEL");
    }

    support::Operator& open(const CardOfTest& card) {
        cashier.stop();
        shop.empty(*card.titles);
        const std::string day = station.day().ymd();
        std::string rows = "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp\n";
        for (const auto& [number, value] : {std::pair{"A1", "100"}, {"B2", "200"}, {"C3", "300"}})
            rows += day + "|" + number + "|" + day + "|" + value + "|C|" + card.party + "|00\n";
        shop.add(*card.titles, rows);
        return cashier.start([this, &card] { card.open(station, card.party); }).expectScreen(card.id);
    }

    /// Takes the title into the line, answering yes to its alteration.
    support::Operator& load(const std::string& number) {
        cashier.press(Key::escape).expectFocus("vdt_emissao").enter().enter(number);
        return cashier.expectMessage("Deseja Alterar?                ").answer(Answer::yes);
    }

    Row stored(const CardOfTest& card, const std::string& number) {
        for (const Row& title : shop.rows(*card.titles)) {
            if (!title.deleted() && title[card.number] == number) return title;
        }
        return Row{*card.titles};
    }

    std::vector<std::string> numbersOnShow() {
        std::vector<std::string> numbers;
        for (const auto& row : cashier.rows()) numbers.push_back(row.at(1));
        return numbers;
    }

    const std::unique_ptr<common::Station> other = shop.terminal("02");
};

/// With its question open on B2, another station deletes B2: "Sim" tells the deletion, writes nothing, and the card
/// shows its titles and totals as they are now, B2 no longer among them.
TEST_F(AccountCards, ATitleDeletedElsewhereWhileItsQuestionIsOpenIsToldAndTheCardDrawnAnew) {
    struct Case {
        const CardOfTest& card;
        std::string question;
        void (*ask)(support::Operator&);
    };
    const auto deletion = [](support::Operator& cashier) { cashier.expectFocus("vdt_venc").press(Key::f4); };
    const auto alteration = [](support::Operator& cashier) { cashier.enterUntil("lobs").enter(); };
    for (const Case& test : {Case{customerCard, "Confirma Exclusão de Titulo?", deletion},
                             Case{supplierCard, "Confirma Exclusão de Titulo?", deletion},
                             Case{supplierCard, "Confirma Alteração?", alteration},
                             Case{employeeCard, "Confirma Alteração?", alteration}}) {
        SCOPED_TRACE(test.card.id + " " + test.question);
        open(test.card).expectValue(test.card.openTotal, "600,00");
        load("B2");
        test.ask(cashier);
        cashier.expectMessage(test.question + "                ");
        tables::Table theirs = other->open(*test.card.titles);
        theirs.remove(stored(test.card, "B2")).orThrow();

        cashier.answer(Answer::yes);
        cashier.expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
        EXPECT_EQ(numbersOnShow(), (std::vector<std::string>{"A1", "C3"}));
        cashier.expectValue(test.card.openTotal, "400,00").expectValue("vnumero", "");
        EXPECT_EQ(stored(test.card, "A1")[data::receber::valor], Decimal{100});
        EXPECT_EQ(stored(test.card, "C3")[data::receber::valor], Decimal{300});
        // What is typed on after the notice waits for the user to aim at a title again.
        cashier.press(Key::enter).expectValue("vnumero", "");
        cashier.press(Key::down)
            .press(Key::up)
            .press(Key::enter)
            .expectFocus("vdt_emissao")
            .expectValue("vnumero", "A1");
    }
}

/// Standing on B2, another station deletes it or changes its value: the next key on the grid, whichever it is, goes
/// nowhere but tells it, and so does what is typed on after the notice, until the user aims again; the grid shows B2
/// as it stands now, or no more.
TEST_F(AccountCards, AKeyOnATitleChangedElsewhereSinceItWasShownIsToldAndGoesNowhere) {
    struct Case {
        const CardOfTest& card;
        Key key;  ///< Enter loads the title into the line; F7 and F8 show its note's items; X asks for its slip
        bool removed;
    };
    const Case cases[] = {
        {customerCard, Key::down, true},  {customerCard, Key::enter, false},
        {customerCard, Key::f8, true},    {customerCard, forms::keyOf(U'X'), false},
        {supplierCard, Key::up, false},   {supplierCard, Key::enter, true},
        {supplierCard, Key::f7, false},   {employeeCard, Key::down, false},
        {employeeCard, Key::enter, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.card.id + " " + forms::nameOf(test.key) + (test.removed ? " removed" : " changed"));
        open(test.card).press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(1), "B2");
        const std::string notice =
            support::changeElsewhere(other->open(*test.card.titles), stored(test.card, "B2"), test.removed,
                                     [](Row& row) { row.set(data::receber::valor, Decimal{250}); });
        cashier.press(test.key).expectMessage(notice).press(Key::enter);
        // Typed on after the notice: nothing loads, and nothing opens.
        cashier.press(Key::enter).press(test.key).expectScreen(test.card.id).expectValue("vnumero", "");
        EXPECT_EQ(cashier.screen().windows, 1);
        EXPECT_EQ(numbersOnShow(),
                  test.removed ? std::vector<std::string>({"A1", "C3"}) : std::vector<std::string>({"A1", "B2", "C3"}));
        if (!test.removed) {
            EXPECT_THAT(cashier.rows().at(1), testing::Contains("250,00"));
        }
        // Aimed again, the grid takes its keys.
        cashier.press(Key::up).press(Key::up).press(Key::enter).expectFocus("vdt_emissao").expectValue("vnumero", "A1");
    }
}

/// The account list opened on B2's account belongs to B2: once the line is left and C3 loaded into it, the list is
/// gone, and no choice made for B2 reaches C3.
TEST_F(AccountCards, TheAccountListBelongsToTheTitleOnTheLine) {
    for (const CardOfTest* card : {&customerCard, &supplierCard}) {
        SCOPED_TRACE(card->id);
        open(*card);
        load("B2").enterUntil("vconta").press(Key::f2).expectScreen("tbcusto");
        cashier.focusWindow(card->id).press(Key::escape).expectFocus("vdt_emissao");
        cashier.enter().enter("C3").expectMessage("Deseja Alterar?                ").answer(Answer::yes);
        cashier.enterUntil("vconta");
        EXPECT_EQ(cashier.screen().windows, 1) << "the list of B2 closed with it";
        // Were it still open, what is chosen there now must reach nothing.
        if (cashier.screen().windows > 1) cashier.focusWindow("tbcusto").enter().expectScreen(card->id);
        cashier.enterUntil("lobs").enter().expectMessage("Confirma Alteração?                ").answer(Answer::yes);
        EXPECT_NE(stored(*card, "C3")[card->account], "10100001");
        EXPECT_NE(stored(*card, "B2")[card->account], "10100001");
    }
}

/// The same, with C3 taken from the grid: Esc drops B2, F7 goes to the titles and Enter loads C3, whatever the list
/// beside still shows. ALUGUEL chosen in it now reaches neither title.
TEST_F(AccountCards, AnAccountChosenForADroppedTitleReachesNoTitleTakenFromTheGrid) {
    for (const CardOfTest* card : {&customerCard, &supplierCard}) {
        SCOPED_TRACE(card->id);
        open(*card);
        load("B2").enterUntil("vconta").press(Key::f2).expectScreen("tbcusto");
        cashier.focusWindow(card->id).press(Key::escape).expectFocus("vdt_emissao");
        cashier.press(Key::f7).press(Key::end);
        ASSERT_EQ(cashier.currentRow().at(1), "C3");
        cashier.press(Key::enter).expectFocus("vdt_emissao").enter().expectValue("vnumero", "C3").enter();
        cashier.expectMessage("Deseja Alterar?                ").answer(Answer::yes).enterUntil("vconta");
        if (cashier.screen().windows > 1) cashier.focusWindow("tbcusto").enter();
        cashier.expectScreen(card->id).enterUntil("lobs").enter();
        cashier.expectMessage("Confirma Alteração?                ").answer(Answer::yes);
        EXPECT_NE(stored(*card, "C3")[card->account], "10100001");
        EXPECT_NE(stored(*card, "B2")[card->account], "10100001");
    }
}

}  // namespace
}  // namespace orvak::finance
