/*
 * Plays the account forms and the permission editor through the cashier, then checks the stored
 * rows and what a later login finds. The account tests follow a password from typing through
 * confirmation to storage, and use `findByPassword` and `logIn` to prove which password counts
 * afterwards. The permission tests choose a user, tick or type, and read the table, often while
 * the form is still open. In two tests a second station changes a row under an open form, and the
 * form must tell it without overwriting or choosing anything.
 */
#include "common/access/passwords.h"
#include "common/access/permissions.h"
#include "data/tables/crsger.h"
#include "data/tables/kvrconf.h"
#include "data/tables/vissenh.h"
#include "maintenance/access/account_forms.h"
#include "maintenance/access/permission_editor.h"
#include "platform/base/text.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using namespace data;
using common::Role;
using support::Answer;
using support::Key;
using testing::ElementsAre;
using AccountForms = support::ShopTest;

TEST_F(AccountForms, AddAUserOnlyWithANameAndAConfirmedPasswordOfHisOwn) {
    cashier.start([&] { editUsers(station); }).expectScreen("crsenha1");
    // The fields stay closed until one of the two buttons says whether a person is added or
    // changed.
    EXPECT_FALSE(cashier.isEnabled("Usuario"));
    cashier.click("Nova Senha").enter().expectMessage("Nome do Usuario Invalido");
    // The date is typed day first: 01022026 is 1 February 2026, as the stored row confirms at the
    // end.
    cashier.enter("BIA").enter("002").enter("01022026").enter().expectMessage("Nao e Permitido Senha em Branco");
    // Passwords differ by case, so "um" and "Um" do not match, and the form empties the entry to
    // have it typed again.
    cashier.enter("um").enter("Um").expectMessage("Senha Nao Confere").expectFocus("Senha").expectValue("Senha", "");

    // "demo" already belongs to OPERADOR. Accounts are looked up by password alone, so two people
    // with the same one could not be told apart. The wording of the refusal is left open here;
    // what counts is that no success is told and the focus returns to the password.
    cashier.enter("demo").enter("demo").answer(Answer::yes);
    EXPECT_FALSE(cashier.screen().shows("Sucesso"));
    cashier.expectMessageWith("").expectFocus("Senha");

    cashier.enter("outra").enter("outra").answer(Answer::yes).expectMessage("Senha Cadastrada com Sucesso");
    cashier.expectFinished();
    // Two rows in all: none of the refused attempts above left an account behind.
    EXPECT_THAT(shop.column(vissenh::table, vissenh::usuario), ElementsAre("OPERADOR", "BIA"));
    EXPECT_EQ(findByPassword(station, Role::user, "outra").value()[vissenh::data], Date(2026, 2, 1));
}

TEST_F(AccountForms, APasswordLongerThanItsFieldKeepsIsRefusedAsItIsTyped) {
    // Twenty characters, against the fifteen of "quinze-letras-x" below, which is the longest
    // password accepted.
    const std::string tooLong = "segredo-de-dezesseis";
    cashier.start([&] { editUsers(station); }).click("Nova Senha").enter("BIA").enter("002").enter("01022026");
    cashier.enter(tooLong).expectMessage("A senha pode ter no máximo 15 caracteres").expectFocus("Senha");
    cashier.enter("quinze-letras-x").enter("quinze-letras-x").answer(Answer::yes);
    cashier.expectMessage("Senha Cadastrada com Sucesso").expectFinished();

    // An overlong password must not be stored cut to its first characters either, or the user
    // would have a password that he did not choose.
    EXPECT_FALSE(findByPassword(station, Role::user, orvak::left(tooLong, common::longestPassword)));
    EXPECT_TRUE(logIn(station, "quinze-letras-x"));
}

TEST_F(AccountForms, ChangeTheUserWhoseLastPasswordIsTyped) {
    cashier.start([&] { editUsers(station); }).click("Alterar").enter("chefe").expectMessage("Senha Inválida");
    // The fields come filled from the account found; the name is replaced and the other details
    // are passed over unchanged.
    cashier.enter("demo").expectValue("Usuario", "OPERADOR").enter("CAIXA").enterUntil("Senha");
    cashier.enter("nova").enter("nova").answer(Answer::yes).expectMessage("Senha Alterada com Sucesso");
    cashier.expectFinished();

    EXPECT_FALSE(logIn(station, "demo"));
    ASSERT_TRUE(logIn(station, "nova"));
    EXPECT_EQ(station.user().name, "CAIXA");
}

/// What another station changed in the account since its password brought it back here is told and kept, also when
/// the password was read as an older folder keeps it, in the clear.
TEST_F(AccountForms, AnAccountChangedAtAnotherStationSinceItWasFoundIsToldAndKept) {
    struct Case {
        const char* name;
        bool renamed;
        bool readInTheClear;
    };
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table accounts = other->open(vissenh::table);
    for (const Case& test : {Case{"renamed", true, false}, Case{"given another password", false, false},
                             Case{"given another password over one in the clear", false, true}}) {
        SCOPED_TRACE(test.name);
        const tables::Row before = findByPassword(*other, Role::user, "demo").value();
        if (test.readInTheClear) {
            // Writes the password straight into the row, past `changeAccount`, which is how the
            // form comes to read one in the clear.
            accounts.update(before, [](tables::Row& row) { row.set(vissenh::senha, "demo"); }).orThrow();
        }
        // From here the form holds the account as it found it; what follows changes the row
        // underneath it.
        cashier.start([&] { editUsers(station); }).click("Alterar").enter("demo").expectValue("Usuario", "OPERADOR");
        // Read again, because the clear-text update above has made `before` out of date.
        const tables::Row found = findByPassword(*other, Role::user, "demo").value();
        if (test.renamed) {
            accounts.update(found, [](tables::Row& row) { row.set(vissenh::usuario, "GERENTE DO DIA"); }).orThrow();
        } else {
            const common::Account theirs{"OPERADOR", found[vissenh::codnom], found[vissenh::data], "outra"};
            common::changeAccount(*other, Role::user, found, theirs).orThrow();
        }
        cashier.enter("CAIXA").enterUntil("Senha").enter("nova").enter("nova").answer(Answer::yes);
        cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        // The refusal leaves the form open, so it takes Escape to end it.
        cashier.press(Key::escape).expectFinished();

        EXPECT_FALSE(logIn(station, "nova"));
        ASSERT_TRUE(logIn(station, test.renamed ? "demo" : "outra"));
        EXPECT_EQ(station.user().name, test.renamed ? "GERENTE DO DIA" : "OPERADOR");
        // The next case finds the account as it was.
        const tables::Row now = accounts.read(found.number()).value();
        const common::Account back{"OPERADOR", now[vissenh::codnom], now[vissenh::data], "demo"};
        common::changeAccount(*other, Role::user, now, back).orThrow();
    }
}

TEST_F(AccountForms, DateANewSupervisorTodayAndLetHimBeConfirmedAgain) {
    cashier.start([&] { editSupervisors(station); }).click("Nova Senha").enter("DONO").enter("901");
    // The focus goes from the code straight to the password: a new supervisor's date is closed and
    // already holds the station's day.
    cashier.expectFocus("Senha").enter("dono").enter("dono").answer(Answer::no).expectMessage("Nao Gravou");
    // After the "no" the form stays on the confirmation with its entries intact, so a single Enter
    // asks again.
    cashier.expectScreen("crsger").enter().answer(Answer::yes).expectMessage("Senha Cadastrada com Sucesso");

    EXPECT_THAT(shop.column(crsger::table, crsger::usuario), ElementsAre("GERENTE", "DONO"));
    EXPECT_EQ(shop.rows(crsger::table).back()[crsger::data], station.day());
}

class PermissionEditor : public support::ShopTest {
protected:
    void open() {
        cashier.start([this] { editPermissions(station); });
    }
    // Reads the table afresh at each call. The editor writes each entry as it is made, so tests
    // can look here before the form closes.
    tables::Row stored() { return shop.rows(kvrconf::table).back(); }
};

TEST_F(PermissionEditor, WritesEachTickForTheChosenUsersNextLogin) {
    addAccount(station, Role::user, {"BIA", "002", {}, "bia"}).orThrow();
    open();
    EXPECT_FALSE(cashier.expectScreen("KVRmenu").isEnabled("acprcusto"));
    cashier.press(Key::down).enter().expectText("Usuario a Ser Bloqueado BIA");
    cashier.click("Cadastro").press(Key::tab).press(Key::space).expectText("Inativo");
    // The tick went to BIA's row, and the permissions in force at this station are still those of
    // whoever is logged in.
    EXPECT_FALSE(station.permissions().blocks(kvrconf::c1));
    cashier.press(Key::escape).expectFinished();

    ASSERT_TRUE(logIn(station, "bia"));
    EXPECT_TRUE(station.permissions().blocks(kvrconf::c1));
    // The tick follows the user, not the station: the operator who logs in next is not blocked.
    ASSERT_TRUE(logIn(station, "demo"));
    EXPECT_FALSE(station.permissions().blocks(kvrconf::c1));

    open();
    cashier.press(Key::down).enter().click("Cadastro").expectValue("c1", "S").expectText("Inativo");
    // Choosing BIA a second time found her row again and added no other.
    EXPECT_THAT(shop.column(kvrconf::table, kvrconf::usuario), ElementsAre("", "BIA"));
}

/// Standing on BIA, another station deletes or renames her: the next key, Enter, a move or a letter, goes nowhere but
/// tells it, and so does what is typed on after the notice, until the user aims again at a user on show.
TEST_F(PermissionEditor, AKeyOnAUserChangedElsewhereSinceShownIsToldAndChoosesNoOne) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    struct Case {
        Key key;
        bool removed;
    };
    for (const auto& [key, removed] : {Case{Key::enter, true}, Case{Key::enter, false}, Case{Key::down, true},
                                       Case{Key::up, false}, Case{forms::keyOf(U'X'), true}}) {
        SCOPED_TRACE(forms::nameOf(key) + (removed ? " removed" : " renamed"));
        // Ends the form of the case before, so that the table can be refilled with no list
        // standing on it.
        cashier.stop();
        shop.empty(vissenh::table);
        shop.add(vissenh::table, "usuario|codnom\nANA|001\nBIA|002\nCAIO|003");
        open();
        cashier.expectScreen("KVRmenu").press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(0), "BIA");
        const std::string notice =
            support::changeElsewhere(other->open(vissenh::table), shop.rows(vissenh::table).at(1), removed,
                                     [](tables::Row& row) { row.set(vissenh::usuario, "BEATRIZ"); });
        cashier.press(key).expectMessage(notice).press(Key::enter);
        // This second Enter stands for a user who types on without reading. It must not choose the
        // row that has taken BIA's place.
        cashier.press(Key::enter);
        EXPECT_FALSE(cashier.screen().shows("Usuario a Ser Bloqueado")) << "typed on after the notice, chose a user";
        EXPECT_EQ(cashier.currentRow().at(0), removed ? "CAIO" : "BEATRIZ");
        // A move aims anew, and from either row one step up is ANA.
        cashier.press(Key::up).enter().expectText("Usuario a Ser Bloqueado ANA");
    }
}

/// A letter other than S or N is refused and never stored, but for `excnota`, which is left with what was typed.
TEST_F(PermissionEditor, StoresNoLetterThatItRefusesButExcnotaKeepsWhatWasTyped) {
    open();
    // `nivelrec` is a level, not a yes or no, so "2" is stored as typed; "n" reaches the row as a
    // capital.
    cashier.enter().click("Financeiro").fill("nivelrec", "2").fill("excnota", "n");
    EXPECT_EQ(stored()[kvrconf::excnota], "N");
    cashier.click("Financeiro").fill("excnota", "x").expectMessage("Favor Digitar <S> ou <N>");
    // `excnota` lets the focus go on after the message and keeps the X, whereas `acprcusto` below
    // holds the focus until it is S or N.
    cashier.expectFocus("gerencial").click("Financeiro").expectValue("excnota", "X");
    // Opens the editor anew so that `acprcusto` starts from the stored row and not from what was
    // typed.
    cashier.stop();
    open();
    cashier.enter().fill("acprcusto", "x").expectMessage("Favor Digitar <S> ou <N>").expectFocus("acprcusto");
    cashier.press(Key::escape).expectFinished();

    EXPECT_EQ(stored()[kvrconf::nivelrec], "2");
    EXPECT_EQ(stored()[kvrconf::excnota], "X");
    // The refused X stayed in the field alone; the row is as blank as before.
    EXPECT_EQ(stored()[kvrconf::acprcusto], "");
}

TEST_F(PermissionEditor, OfAStoreHasItsOwnPages) {
    shop.switches().tipodesistema = "V";
    open();
    EXPECT_FALSE(cashier.expectScreen("KVRloja").sees("PCP"));
    // `f5` is a tick, so the click by itself stores it, with no confirmation.
    cashier.enter().click("Caixa").click("f5");
    EXPECT_TRUE(stored()[kvrconf::f5]);
}

}  // namespace
}  // namespace orvak::maintenance
