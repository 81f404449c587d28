/*
 * Drives the supplier screens with simulated keys and clicks, then checks both what the operator
 * is told and what the supplier table holds afterwards. The fixture starts a screen on the
 * station, and the chained calls on the cashier type, press and answer in the order written.
 * Helpers read rows back through the shop, so an assertion does not rely on what a form still
 * shows. A second terminal or a held row stands for another station wherever concurrent work
 * matters. The remote copy has a fixture of its own and is checked with SQL.
 */
#include "registers/suppliers/suppliers.h"

#include "common/access/permissions.h"
#include "common/day/day_guards.h"
#include "data/tables/apagar.h"
#include "data/tables/forneced.h"
#include "data/tables/kvrconf.h"
#include "platform/base/text.h"
#include "remote/remote_fixture.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using testing::ElementsAre;

// The shop comes with two suppliers, 01001 and 01002, as the deletion tests show. A test that
// needs other contents empties the table or adds its rows before opening the screen.
class SupplierScreens : public support::ShopTest {
protected:
    // Starts the screen afresh and returns the operator for chaining. It can be called again
    // within a test once the earlier run has finished or been stopped.
    support::Operator& open() {
        return cashier.start([this] { editSuppliers(station); });
    }
    tables::Row supplier(const std::string& code) { return shop.row(forneced::table, forneced::byCodigo, code); }
    std::vector<std::string> codes() { return shop.column(forneced::table, forneced::codigo); }
};

// Some entries are refused and some only warned about. The unknown code, the blank name and the
// unknown account are answered with messages, and a blank code with a yes begins a new supplier.
// The CNPJ ends in 00 where 11222333/0001 calls for the check digits 81, yet the walk goes on and
// that number is saved.
TEST_F(SupplierScreens, RegistersTheFirstSupplierByKeyboard) {
    shop.empty(forneced::table);
    open().enter("777").expectMessage("Código inválido").enter().answer(Answer::yes).enter();
    cashier.enter().expectMessage("Descriçao em Branco Invalido").enter("Malharia Serra Azul");
    cashier.enterUntil("C.N.P.J.:").enter("11222333000100").expectMessage("CNPJ Invalido");
    cashier.enterUntil("Conta").enter("99999999").expectMessage("Conta não cadastrada no plano de conta");
    // The refused account has to be cleared before the cursor can go on; an empty account is
    // accepted.
    cashier.press(Key::del).enterUntil("Salvar").enter();
    cashier.expectMessage("Confirma Inclusão?").answer(Answer::yes).expectFocus("Código");

    EXPECT_THAT(codes(), ElementsAre("CAIXA", "01001"));
    // No trade name was typed: it is taken from the start of the name, shortened here from
    // "Malharia Serra Azul".
    EXPECT_EQ(supplier("01001")[forneced::nm_fant], "Malharia Serra");
    // The save also leaves the supplier in the table `veja` of the company folder, so that copy is
    // read directly from its file.
    const tables::TableFile staged{shop.files(), station.folders().company / "veja"};
    EXPECT_EQ(staged.open().firstOrBlank()[forneced::cgc], "11222333000100");
}

// With no code left the save fails with two messages, the cause first, and the screen then ends.
// The count shows that no row was added on the way.
TEST_F(SupplierScreens, SaysSoWhenTheTerminalsCodesHaveRunOut) {
    std::string taken = "codigo";
    // Takes the whole block of terminal 01: zeroPadded(1000, 5) gives 01000 and the last pass
    // gives 01999, a thousand codes. The first line of the text names the column.
    for (int number = 1000; number < 2000; ++number) taken += "\n" + zeroPadded(number, 5);
    shop.empty(forneced::table);
    shop.add(forneced::table, taken);
    open().enter().answer(Answer::yes).enter().enter("Malharia Serra Azul").enterUntil("Salvar").enter();
    cashier.expectMessage("Confirma Inclusão?").answer(Answer::yes);
    cashier.expectMessage("Não há mais códigos livres de fornecedor para o terminal 01");
    cashier.expectMessage("Erro ao gravar arquivo Favor entrar no sistema novamente").expectFinished();
    EXPECT_EQ(codes().size(), 1000U);
}

TEST_F(SupplierScreens, TheSupplierListLeavesTheRecordFreeAndHandsItsChoiceToTheCode) {
    open().press(Key::f2).expectScreen("tabfor");
    EXPECT_EQ(cashier.screen().windows, 2);
    // The list does not block the form: focus moves to the code field and back while both windows
    // are open. Escape then closes the list and leaves the code empty.
    cashier.focusWindow("forneced").expectFocus("Código").focusWindow("tabfor").press(Key::escape);
    cashier.expectScreen("forneced").expectValue("Código", "");

    cashier.press(Key::f2).enter().expectScreen("forneced");
    // Whichever supplier stands first in the list is taken, so the name is compared with the row
    // of the code that came back rather than with a fixed text.
    EXPECT_FALSE(cashier.value("Código").empty());
    EXPECT_EQ(cashier.value("Razão Social"), supplier(cashier.value("Código"))[forneced::nm_for]);
}

TEST_F(SupplierScreens, ThePayablesEntryOpensTheSupplierListBesideItOnlyForThoseWithTheRight) {
    cashier.start([this] { enterSupplierAccounts(station); }).press(Key::f2).expectScreen("tabfor");
    EXPECT_EQ(cashier.screen().windows, 2);
    cashier.focusWindow("forrec").expectFocus("Codigo:").focusWindow("tabfor").press(Key::escape);
    cashier.expectScreen("forrec").expectValue("Codigo:", "");

    // The permissions are replaced while the screen is already open, so the refusal shows that the
    // right is looked up at each F2 and not just at the start.
    station.permissions() = common::Permissions{tables::Row{kvrconf::table}.set(kvrconf::nivelpag, "1")};
    cashier.press(Key::f2).expectMessage("Acesso Negado").expectScreen("forrec").expectValue("Codigo:", "");
    EXPECT_EQ(cashier.screen().windows, 1);
}

// Another supplier loaded while the account list is open: the list closes, and no account chosen for the first
// reaches him.
TEST_F(SupplierScreens, TheAccountListClosesWhenAnotherSupplierIsLoaded) {
    shop.add(forneced::table, "codigo|nm_for\n01009|MALHARIA SUL");
    open().enter("01001").click("Conta").press(Key::f2).expectScreen("tbcusto");
    // Goes back to the code through the form while the account list is still open; loading 01009
    // is what must close it.
    cashier.focusWindow("forneced").click("Razão Social").press(Key::up).expectFocus("Código").enter("01009");
    cashier.expectScreen("forneced").expectValue("Razão Social", "MALHARIA SUL");
    EXPECT_EQ(cashier.screen().windows, 1);
    // Asking for a window that is gone throws, which proves that the list itself was closed and
    // not merely covered.
    EXPECT_THROW(cashier.focusWindow("tbcusto"), std::runtime_error);
    EXPECT_EQ(cashier.value("Conta"), "");
}

TEST_F(SupplierScreens, ChangesOneByMouseOnceItsRowIsFree) {
    open().click("F2 - Consulta").expectScreen("tabfor").enter();
    const std::string code = cashier.value("Código");
    cashier.fill("Contato :", "Rui");
    {
        // The row stays locked until `held` goes out of scope at the end of this block. The save
        // after it succeeds without retyping, so the refused one must have kept "Rui" in the form.
        const auto held = shop.hold(forneced::table, forneced::byCodigo, code);
        cashier.click("Salvar").answer(Answer::yes).expectMessage("Registro em uso em outro terminal");
    }
    cashier.click("Salvar").expectMessage("Confirma Alteração?").answer(Answer::yes).expectValue("Contato :", "");
    EXPECT_EQ(supplier(code)[forneced::contc], "Rui");
}

/// A supplier that another station saved or deleted since he was found is told of, and neither written over nor
/// registered again.
TEST_F(SupplierScreens, OneSavedOrDeletedElsewhereSinceItWasFoundIsNotWrittenOver) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const struct {
        std::function<void(tables::Table&, const tables::Row&)> meanwhile;
        const char* told;
    } cases[] = {
        {[](tables::Table& theirs, const tables::Row& row) {
             theirs.update(row, [](tables::Row& changed) { changed.set(forneced::contc, "Ana"); }).orThrow();
         },
         "Registro alterado em outro terminal. Não foi possível fazer alteração."},
        {[](tables::Table& theirs, const tables::Row& row) { theirs.remove(row).orThrow(); },
         "Registro excluido em outro terminal. Não foi possível fazer alteração."},
    };
    for (const auto& [meanwhile, told] : cases) {
        SCOPED_TRACE(told);
        // Taken before the other station acts and expected unchanged in the deletion case too, so
        // the count includes deleted rows. A supplier registered again by mistake would raise it
        // by one.
        const int records = station.open(forneced::table).recordCount();
        open().enter("01001");
        cashier.fill("Contato :", "Rui");
        tables::Table theirs = other->open(forneced::table);
        // The result of `find` is used unchecked, so 01001 must still exist here. The case that
        // deletes it therefore has to stay last in the table of cases.
        meanwhile(theirs, *theirs.find(forneced::byCodigo, "01001"));
        // The message comes straight after "Salvar", without the question "Confirma Alteração?" in
        // between.
        cashier.click("Salvar").expectMessage(told).press(Key::escape).expectFinished();
        EXPECT_EQ(station.open(forneced::table).recordCount(), records);
        EXPECT_THAT(shop.column(forneced::table, forneced::contc), testing::Not(testing::Contains("Rui")));
    }
}

TEST_F(SupplierScreens, WritesNoSupplierWhileADayClosingCutShortWaitsToBePutBack) {
    const std::string cutShort{common::dayClosingCutShortMessage};
    // The journal's presence in the network folder is enough to mark a closing as cut short;
    // nothing has to be in it.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    const std::vector<std::string> before = codes();
    open().click("F2 - Consulta").expectScreen("tabfor").enter();
    const std::string code = cashier.value("Código");
    cashier.fill("Contato :", "Rui");
    // The guard speaks after the operator has confirmed, for a change here and for a new supplier
    // below.
    cashier.click("Salvar").expectMessage("Confirma Alteração?").answer(Answer::yes).expectMessage(cutShort);
    EXPECT_NE(supplier(code)[forneced::contc], "Rui");

    // The first run is still open on the refused change, so it is stopped before the registration
    // is tried in a new one.
    cashier.stop();
    open().enter().answer(Answer::yes).enter().enter("Malharia Serra Azul").enterUntil("Salvar").enter();
    cashier.expectMessage("Confirma Inclusão?").answer(Answer::yes).expectMessage(cutShort);
    EXPECT_EQ(codes(), before);
}

TEST_F(SupplierScreens, OffersSalvarOnlyOnceTheStockNumberIsLeft) {
    open().enter("01001").expectFocus("Cd.p/Estoque :");
    EXPECT_FALSE(cashier.isEnabled("Salvar"));
    cashier.enter();
    EXPECT_TRUE(cashier.isEnabled("Salvar"));
    // Going back to the code withdraws the button again, so "Salvar" depends on where the cursor
    // is and not on having been enabled once.
    cashier.press(Key::up, 2).expectFocus("Código");
    EXPECT_FALSE(cashier.isEnabled("Salvar"));
}

TEST_F(SupplierScreens, DeletesOnlyOneWithoutPayables) {
    // One payable of 01001 is enough to bar the deletion, while 01002 has none and can go.
    shop.add(apagar::table, "codigo|tipo\n01001|P");
    open().enter("01001").enter().press(Key::f8);
    cashier.expectMessage("Fornecedor não pode ser excluido contem  movimentação").press(Key::up).expectFocus("Código");
    // Clicking another field leaves the stock number, as Enter does for the first supplier. A
    // completed deletion ends the screen, whereas the refusal above kept it open.
    cashier.enter("01002").click("Razão Social").click("F8 - Exclui").answer(Answer::yes).expectFinished();
    EXPECT_THAT(codes(), ElementsAre("01001"));
}

/// A supplier that another station saved since it was found is told of, and not deleted over that save.
TEST_F(SupplierScreens, DeletesNoneThatAnotherStationSavedSinceItWasFound) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    open().enter("01002").enter();
    tables::Table theirs = other->open(forneced::table);
    // This save goes through while the form shows the same supplier, so an open form does not lock
    // the row. That is why the deletion has to compare it with what was read.
    theirs.update(*theirs.find(forneced::byCodigo, "01002"), [](tables::Row& row) { row.set(forneced::contc, "Ana"); })
        .orThrow();
    // Unlike a change, the deletion asks first and finds the other station's save only after the
    // yes.
    cashier.press(Key::f8).answer(Answer::yes);
    cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(codes(), ElementsAre("01001", "01002"));
    EXPECT_EQ(supplier("01002")[forneced::contc], "Ana");
}

TEST_F(SupplierScreens, KeepsATypedCodeWhereCodesAreNotAutomatic) {
    shop.switches().codigoautomaticoemfornecedor = false;
    // 01001 is loaded first on purpose: the empty name afterwards shows that none of its data
    // carries over to the new code AB1.
    open().enter("01001").press(Key::up).enter("AB1").answer(Answer::no).expectValue("Razão Social", "");
    cashier.enter().enter("Nova").click("Salvar").answer(Answer::yes);
    EXPECT_EQ(supplier("AB1")[forneced::nm_for], "Nova");
}

TEST_F(SupplierScreens, TheAccountEntryTakesOnlyKnownCodes) {
    cashier.start([this] { enterSupplierAccounts(station); }).enter().expectMessage("Código Invalido");
    // An unknown code is cleared as well as refused, so the next one is typed into an empty field.
    cashier.enter("777").expectMessage("Código Inválido").expectValue("Codigo:", "");
    cashier.enter("01001").expectMessageWith("Ficha Financeira de Fornecedor");
}

class RemoteSupplierCopy : public remote::RemoteTest {};

TEST_F(RemoteSupplierCopy, ASavedSupplierIsInTheRemoteDatabaseAndAFailedCopyKeepsTheSave) {
    cashier.start([this] { editSuppliers(station); }).enter("01001").fill("Contato :", "Rui");
    cashier.click("Salvar").expectMessage("Confirma Alteração?").answer(Answer::yes).expectFocus("Código");
    // Columns are parted by tabs and rows end in a line break, so this match also shows that the
    // remote table holds no second row.
    EXPECT_EQ(sql("SELECT codigo, contc FROM forneced"), "01001\tRui\n");

    // The connection is changed while the screen is open and the next save already uses it. That
    // save must stand locally, with the failed copy told and the cursor back at the code.
    shop.config(config::conexao, nowhere());
    cashier.enter("01001").fill("Contato :", "Ana").click("Salvar").expectMessage("Confirma Alteração?");
    cashier.answer(Answer::yes).expectMessage("Nao foi possivel conectar-se ao Banco de Dados!").expectFocus("Código");
    EXPECT_EQ(shop.row(forneced::table, forneced::byCodigo, "01001")[forneced::contc], "Ana");
}

}  // namespace
}  // namespace orvak::registers
