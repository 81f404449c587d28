#include "finance/accounts/cheque_register.h"

#include "data/tables/cheque.h"
#include "data/tables/receber.h"
#include "finance/accounts/account_cards.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Key;
using tables::Row;
using testing::ElementsAre;
namespace cheque = data::cheque;

class ChequeRegisterTest : public support::ShopTest {
protected:
    support::Operator& open(const std::string& customer = "0000001") {
        return cashier.start([this, customer] { openChequeRegister(station, customer); }).expectScreen("cheque");
    }

    std::vector<Row> chequesOf(const std::string& customer) {
        std::vector<Row> rows;
        for (const Row& row : station.open(cheque::table).matching(cheque::byCodigoEmissao, {customer})) {
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<std::string> numbersOf(const std::string& customer) {
        std::vector<std::string> numbers;
        for (const Row& row : chequesOf(customer)) numbers.push_back(row[cheque::cheque]);
        return numbers;
    }
};

TEST_F(ChequeRegisterTest, TheCustomerCardOpensItWithF9AndAFirstCustomerGetsOneBlankRow) {
    shop.customer("0000001");
    shop.add(data::receber::table, "numero|codigo|valor|tipo\n0100001/1|0000001|100|C");
    cashier.start([this] { openCustomerCard(station, "0000001"); }).expectScreen("movicli");
    cashier.press(Key::f9).expectScreen("cheque");
    EXPECT_EQ(cashier.rows().size(), 1U);
    cashier.click("Finalizar").expectScreen("movicli");

    const auto rows = chequesOf("0000001");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0][cheque::valor], Decimal{0});
    EXPECT_TRUE(rows[0][cheque::dt_emissao].empty());
    EXPECT_EQ(shop.rows(data::receber::table).size(), 1U);
}

TEST_F(ChequeRegisterTest, ASavedChequeKeepsWhatWasTypedAndIsShownInEmissionOrder) {
    shop.add(cheque::table,
             "codigo|dt_emissao|cheque|valor\n"
             "0000001|20261201|000010|50\n"
             "0000002|20261215|000099|70\n");
    open();
    cashier.fill("dtemissaocheque", "10/12/2026").expectFocus("dtvencimentocheque");
    cashier.enter("10/01/2027").enter().enter("ab001").enter("c12345").enter("250,50").enter("100");
    cashier.expectFocus("emitidocheque").enter("JOSE DA SILVA").enter("ENTRADA");
    cashier.click("Gravar Dados").expectFocus("dtemissaocheque").expectValue("bancocheque", "");
    EXPECT_EQ(cashier.currentRow()[5], "C12345");

    const auto rows = chequesOf("0000001");
    ASSERT_EQ(rows.size(), 2U);
    const Row& saved = rows[1];
    EXPECT_EQ(saved[cheque::dt_emissao], Date(2026, 12, 10));
    EXPECT_EQ(saved[cheque::dt_venc], Date(2027, 1, 10));
    EXPECT_TRUE(saved[cheque::dt_pag].empty());
    EXPECT_EQ(saved[cheque::banco], "AB001");
    EXPECT_EQ(saved[cheque::cheque], "C12345");
    EXPECT_EQ(saved[cheque::valor], Decimal::scaled(25050, 2));
    EXPECT_EQ(saved[cheque::pago], Decimal{100});
    EXPECT_EQ(saved[cheque::obsc], "JOSE DA SILVA");
    EXPECT_EQ(saved[cheque::historico], "ENTRADA");
    EXPECT_EQ(saved[cheque::emp], station.emp());

    // An untouched line is saved too, with only the customer and the company, and comes first.
    cashier.click("Gravar Dados");
    EXPECT_THAT(numbersOf("0000001"), ElementsAre("", "000010", "C12345"));
    EXPECT_EQ(cashier.rows().size(), 3U);
    EXPECT_EQ(chequesOf("0000001")[0][cheque::emp], station.emp());
    EXPECT_THAT(numbersOf("0000002"), ElementsAre("000099"));
    cashier.press(Key::escape).expectFinished();
}

/// The line's amounts take only what the cheque's columns keep: the paid one keeps seven whole digits, fewer than the
/// field shows, and a wider one is refused at the field rather than ending the program at the save.
TEST_F(ChequeRegisterTest, AnAmountThatTheChequeCannotKeepIsRefusedAtItsField) {
    open();
    cashier.fill("dtemissaocheque", "10/12/2026").enter("10/01/2027").enter().enter("ab001").enter("c1");
    cashier.expectFocus("valorcheque").enter("999.999.999,99").expectFocus("pagocheque");
    cashier.enter("99.999.999,99").expectMessage("O valor 99.999.999,99 não cabe no campo 'Valor Pago'.");
    cashier.expectFocus("pagocheque").enter("9.999.999,99").expectFocus("emitidocheque");
    cashier.click("Gravar Dados").expectFocus("dtemissaocheque");
    const auto rows = chequesOf("0000001");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1][cheque::valor], "999999999.99"_d);
    EXPECT_EQ(rows[1][cheque::pago], "9999999.99"_d) << "kept as it was typed";
}

TEST_F(ChequeRegisterTest, AChequeIsClearedOrDeletedInTheList) {
    shop.add(cheque::table,
             "codigo|dt_emissao|cheque|valor\n"
             "0000001|20261201|000010|50\n"
             "0000001|20261202|000011|80\n");
    open();
    cashier.clickCell(0, "Dt. Pag.").enter("20/12/2026");
    cashier.clickCell(0, "Pago").enter("50");
    auto rows = chequesOf("0000001");
    EXPECT_EQ(rows[0][cheque::dt_pag], Date(2026, 12, 20));
    EXPECT_EQ(rows[0][cheque::pago], Decimal{50});
    EXPECT_TRUE(rows[1][cheque::dt_pag].empty());

    cashier.clickCell(1, "Excluir");
    EXPECT_THAT(numbersOf("0000001"), ElementsAre("000010"));
    EXPECT_EQ(cashier.rows().size(), 1U);
}

/// A deletion leaves no row in its place: one with no customer would stand in the table where no list shows it.
TEST_F(ChequeRegisterTest, DeletingTheLastChequeLeavesNoRowUnderNoCustomer) {
    shop.add(cheque::table, "codigo|dt_emissao|cheque|valor\n0000001|20261201|000010|50\n");
    open().clickCell(0, "Excluir");
    EXPECT_THAT(numbersOf("0000001"), testing::IsEmpty());
    EXPECT_THAT(shop.rows(cheque::table), testing::IsEmpty());
    cashier.press(Key::escape).expectFinished();
}

/// The mark deletes a cheque only as the list shows it: one that another terminal cleared meanwhile is told and kept.
TEST_F(ChequeRegisterTest, AChequeClearedAtAnotherTerminalSinceItWasShownIsNotDeletedByItsMark) {
    shop.add(cheque::table, "codigo|dt_emissao|cheque|valor\n0000001|20261201|000010|50\n");
    open();
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(cheque::table);
    theirs.update(theirs.rows().first().value(), [](Row& row) { row.set(cheque::pago, 50); }).orThrow();

    cashier.clickCell(0, "Excluir")
        .expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(numbersOf("0000001"), ElementsAre("000010"));
    EXPECT_EQ(chequesOf("0000001").front()[cheque::pago], 50);
}

/// What was half typed over a cheque that another terminal took out meanwhile goes nowhere: the next key tells so, and
/// what was typed after it reaches no other cheque.
TEST_F(ChequeRegisterTest, KeysTypedOverAChequeTakenOutElsewhereGoNowhere) {
    shop.add(cheque::table,
             "codigo|dt_emissao|cheque|banco|valor\n0000001|20261201|AAA|001|10\n0000001|20261202|BBB|001|20\n");
    open().clickCell(0, "Banco").type("Q");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(cheque::table);
    theirs.remove(theirs.rows().first().value()).orThrow();

    cashier.type("RST\n77\n").expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
    cashier.expectScreen("cheque").press(Key::escape).expectFinished();
    EXPECT_THAT(numbersOf("0000001"), ElementsAre("BBB"));
    const Row left = chequesOf("0000001").front();
    EXPECT_EQ(left[cheque::banco], "001");
    EXPECT_EQ(left[cheque::valor], 20);
}

/// A click on the mark of a cheque that the list still shows but another terminal took out meanwhile is told, and
/// deletes no other cheque in its place.
TEST_F(ChequeRegisterTest, TheMarkOfAChequeTakenOutElsewhereDeletesNoOther) {
    shop.add(cheque::table, "codigo|dt_emissao|cheque|valor\n0000001|20261201|AAA|10\n0000001|20261202|BBB|20\n");
    open();
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(cheque::table);
    theirs.remove(theirs.rows().first().value()).orThrow();

    cashier.clickCell(0, "Excluir")
        .expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(numbersOf("0000001"), ElementsAre("BBB"));
    EXPECT_THAT(cashier.rows(), testing::SizeIs(1));
}

TEST_F(ChequeRegisterTest, OnlyEnterAndTheWaysBackLeaveAnEntryField) {
    open();
    cashier.click("Gravar Dados").expectFocus("dtemissaocheque");
    for (const Key key : {Key::tab, Key::down, Key::pageDown, Key::up, Key::f4}) {
        cashier.press(key).expectFocus("dtemissaocheque");
    }
    cashier.enter().expectFocus("dtvencimentocheque").press(Key::up).expectFocus("dtemissaocheque");
    cashier.enterUntil("emitidocheque").press(Key::up).expectFocus("emitidocheque");
    cashier.press(Key::backTab).expectFocus("pagocheque").press(Key::f4).expectFocus("pagocheque");
}

}  // namespace
}  // namespace orvak::finance
