/*
 * Drives the supplier card as an operator would and checks what reaches the payables table. The
 * tests pay a title, clear a payment, delete, leave with Escape and choose an account, and a last
 * one follows a saved title to the remote database. Most share one walk: open the card, call up a
 * title by its number, agree to alter it, move through the fields and answer the closing question.
 * The expected messages, trailing blanks included, and the field names are part of what is
 * checked.
 */
#include "common/day/day_guards.h"
#include "data/tables/apagar.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "data/tables/tbpag.h"
#include "finance/accounts/account_cards.h"
#include "remote/remote_fixture.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using tables::Row;
namespace apagar = data::apagar;

// Holds the shop with its titles and the steps that the local tests share. `open` has to come
// before `alter`, which types into a card already on the screen.
class SupplierCardTest : public support::ShopTest {
protected:
    SupplierCardTest() {
        shop.supplier("00001");
        shop.add(data::tbpag::table, "codigo\nC");
        const std::string day = station.day().ymd();
        // Number 123456/1 exists for both supplier 00001 and 00002, so a change or deletion that
        // went by the number alone would touch the wrong title and be noticed.
        shop.add(apagar::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp\n" + day + "|123456/1|" + day +
                                    "|200|C|00001|00\n" + day + "|123456/1|" + day + "|70|C|00002|00\n" + day +
                                    "|PARCELA|" + day + "|30|P|00001|00");
    }

    support::Operator& open() {
        return cashier.start([this] { openSupplierCard(station, "00001"); }).expectScreen("movpag");
    }

    /// Takes the supplier's title into the line and walks to the payment date.
    support::Operator& alter(const std::string& number) {
        // Escape leads to the entry line, the first Enter passes the issue date, and a number
        // already on file brings the question. After a save the focus is back on the issue date,
        // which is why later steps in the tests start without Escape.
        cashier.press(Key::escape).enter().enter(number).expectMessage("Deseja Alterar?                ");
        return cashier.answer(Answer::yes).enterUntil("vdt_pag");
    }

    Row stored(const std::string& supplier) {
        // Dereferences the search directly, so the title must exist. After a deletion the tests
        // ask `contains` instead.
        return *station.open(apagar::table).find(apagar::byCodigoNumero, {supplier, "123456/1"});
    }
};

TEST_F(SupplierCardTest, APaymentNamesTheSupplierAndStampsTheDay) {
    open();
    // Two titles carry the code 00001, one of type C and one of type P, yet one row is expected.
    EXPECT_EQ(cashier.rows().size(), 1U);
    // No paid value is typed: it is passed with Enter, and the 200 stored is the title's own
    // value.
    alter("123456/1").enter(station.day().toString()).expectFocus("vvpago").enterUntil("lobs").enter();
    cashier.expectMessage("Confirma Alteração?                ").answer(Answer::yes).expectFocus("vdt_emissao");
    const Row paid = stored("00001");
    EXPECT_EQ(paid[apagar::pago], Decimal{200});
    EXPECT_EQ(paid[apagar::datam], station.day());
    EXPECT_EQ(paid[apagar::historico],
              shop.row(data::forneced::table, data::forneced::byCodigo, "00001")[data::forneced::nm_for]);
    // The other supplier's title of the same number stays unpaid.
    EXPECT_EQ(stored("00002")[apagar::pago], Decimal{});
}

TEST_F(SupplierCardTest, ClearingThePaymentKeepsThePaidValueAndAPaidTitleIsDeleted) {
    // Puts the payment straight into the table, so that the card opens on a title already paid.
    station.open(apagar::table)
        .update(stored("00001"),
                [&](Row& row) {
                    row.set(apagar::dt_pag, station.day()).set(apagar::pago, 200).set(apagar::datam, station.day());
                })
        .orThrow();
    open();
    alter("123456/1").fill("vdt_pag", "").enterUntil("lobs").enter();
    cashier.expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    // Clearing the payment date also clears the stamped day `datam`, while the paid value of 200
    // stays.
    EXPECT_TRUE(stored("00001")[apagar::dt_pag].empty());
    EXPECT_EQ(stored("00001")[apagar::pago], Decimal{200});
    EXPECT_TRUE(stored("00001")[apagar::datam].empty());

    // F4 is pressed from the due date, once the title has been called up again. Only the title of
    // 00001 may go; its namesake under 00002 must survive.
    cashier.enter().enter("123456/1").answer(Answer::yes).expectFocus("vdt_venc").press(Key::f4);
    cashier.expectMessage("Confirma Exclusão de Titulo?                ").answer(Answer::yes);
    EXPECT_FALSE(station.open(apagar::table).contains(apagar::byCodigoNumero, {"00001", "123456/1"}));
    EXPECT_TRUE(station.open(apagar::table).contains(apagar::byCodigoNumero, {"00002", "123456/1"}));
}

TEST_F(SupplierCardTest, EnterAtTheDeletionQuestionDeletesTheTitle) {
    open().press(Key::escape).enter().enter("123456/1").answer(Answer::yes).expectFocus("vdt_venc").press(Key::f4);
    // Enter is pressed without choosing an answer, so this fixes yes as the question's default.
    cashier.expectMessage("Confirma Exclusão de Titulo?                ").press(Key::enter).expectScreen("movpag");
    EXPECT_FALSE(station.open(apagar::table).contains(apagar::byCodigoNumero, {"00001", "123456/1"}));
}

TEST_F(SupplierCardTest, DeletesNoTitleWhileADayClosingCutShortWaitsToBePutBack) {
    // A folder with the journal's name in the network folder is what marks a day closing as cut
    // short. Making it is enough to set the state up, without running a closing.
    const os::Path cutShort = station.folders().network / std::string{common::dayClosingJournal};
    shop.files().makeFolder(cutShort);
    open().press(Key::escape).enter().enter("123456/1").answer(Answer::yes).expectFocus("vdt_venc").press(Key::f4);
    cashier.expectMessage("Confirma Exclusão de Titulo?                ").answer(Answer::yes);
    // The refusal comes after the user has confirmed, and the title is still there.
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage});
    EXPECT_TRUE(station.open(apagar::table).contains(apagar::byCodigoNumero, {"00001", "123456/1"}));

    // With the folder gone, the same card deletes on the next F4, without being reopened or the
    // title called up again.
    shop.files().removeFolder(cutShort, cutShort.parent());
    cashier.press(Key::f4).expectMessage("Confirma Exclusão de Titulo?                ").answer(Answer::yes);
    EXPECT_FALSE(station.open(apagar::table).contains(apagar::byCodigoNumero, {"00001", "123456/1"}));
}

TEST_F(SupplierCardTest, EscFromTheObservationStillAsksToSaveButNotFromAnEarlierField) {
    open();
    // Escape on the paid value returns to the issue date without a question, and the payment date
    // already typed is not saved: the stored paid value is still zero.
    alter("123456/1").enter(station.day().toString()).expectFocus("vvpago").press(Key::escape);
    cashier.expectFocus("vdt_emissao");
    EXPECT_EQ(stored("00001")[apagar::pago], Decimal{});
    cashier.enter().enter("123456/1").answer(Answer::yes).enterUntil("vdt_pag").enter(station.day().toString());
    // On the observation, the last field, Escape leads to the same question as Enter, and yes
    // saves the payment.
    cashier.enterUntil("lobs").press(Key::escape).expectMessage("Confirma Alteração?                ");
    cashier.answer(Answer::yes).expectFocus("vdt_emissao");
    EXPECT_EQ(stored("00001")[apagar::pago], Decimal{200});
    cashier.press(Key::escape).expectFinished();
}

TEST_F(SupplierCardTest, AnAccountOfTheChartIsTakenTypedOrPickedAndStoredAsItsDigits) {
    shop.add(data::plano::table, "codigo|descricao\n20100045|Fornecedores\n20200001|Impostos");
    open();
    // An account missing from the chart is reported and the focus stays on the field, so the next
    // entry replaces it.
    alter("123456/1").enterUntil("vconta").enter("99999999").expectMessage("Conta não cadastrada no plano de conta");
    cashier.expectFocus("vconta").enter("20100045").expectFocus("lobs").enter();
    cashier.expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    EXPECT_EQ(stored("00001")[apagar::conta], "20100045");

    // The account is shown with its dots, 2.01.00045, while the table holds the plain digits
    // 20100045.
    cashier.enter().enter("123456/1").answer(Answer::yes).expectValue("vconta", "2.01.00045").enterUntil("vconta");
    cashier.press(Key::f2).expectScreen("tbcusto").enter().expectFocus("lobs").enter();
    cashier.expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    EXPECT_EQ(stored("00001")[apagar::conta], "20200001");  // the pick-list opens on the chart's last account
}

// Builds on the remote fixture rather than on `SupplierCardTest`, so the test below sets up its
// own supplier and title and writes out the opening steps.
class RemoteSupplierCard : public remote::RemoteTest {};

TEST_F(RemoteSupplierCard, ASavedTitleIsCopiedToTheRemotePayables) {
    shop.supplier("00001");
    shop.add(data::tbpag::table, "codigo\nC");
    const std::string day = station.day().ymd();
    shop.add(apagar::table,
             "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp\n" + day + "|123456/1|" + day + "|200|C|00001|00");
    cashier.start([this] { openSupplierCard(station, "00001"); }).expectScreen("movpag");
    cashier.press(Key::escape).enter().enter("123456/1").expectMessage("Deseja Alterar?                ");
    cashier.answer(Answer::yes).enterUntil("vdt_pag").enter(station.day().toString()).enterUntil("lobs").enter();
    cashier.expectMessage("Confirma Alteração?                ").answer(Answer::yes).expectFocus("vdt_emissao");
    // Reads the copy from the remote database itself. DATE_FORMAT brings the date to the
    // year-month-day digits of `day`, and the answer has a tab between columns and a line feed
    // after the row.
    EXPECT_EQ(sql("SELECT codigo, numero, pago, DATE_FORMAT(dt_pag, '%Y%m%d') FROM apagar"),
              "00001\t123456/1\t200.00\t" + day + "\n");
}

}  // namespace
}  // namespace orvak::finance
