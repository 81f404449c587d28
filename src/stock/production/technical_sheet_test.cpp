/*
 * Drives the screen through a simulated cashier, by keys, messages and focus, and then compares
 * the stored rows with what was shown. Each test starts from the fixture's one-line sheet, and
 * `open` leaves the focus on the product code. A second terminal or a held row stands for the
 * other users whose changes and locks the screen has to respect.
 */
#include "stock/production/technical_sheet.h"

#include "data/tables/composi.h"
#include "data/tables/matprim.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

class TechnicalSheetTest : public support::ShopTest {
protected:
    // The tables are emptied first, so row counts and positions are exact. The sheet starts with 3
    // BOT01 at 0,05, hence the 0,15 that the first test expects as the opening cost.
    TechnicalSheetTest() {
        shop.empty(composi::table);
        shop.empty(matprim::table);
        shop.product("1001P AZ", {.desc = "CAMISA POLO P AZUL"});
        shop.add(matprim::table,
                 "codigo|desc|compra\nTEC01|MALHA PIQUET AZUL|10\nBOT01|BOTAO|0,05\nLINHA0000001X|LINHA|2");
        shop.add(composi::table, "codigo|cod_baixa|quant|desc|custo\n1001P AZ|BOT01|3|BOTAO|0,15");
    }

    void open() {
        cashier.start([&] { showTechnicalSheet(station); }).expectScreen("fichat").expectFocus("vcodvrd");
    }

    // Read from the table at each call, not from the grid, so it shows what was really stored.
    std::vector<tables::Row> sheet() {
        return station.open(composi::table).matching(composi::byCodigo, {"1001P AZ"}).toVector();
    }

    // The cashier's transcript is printed only for a failed test, to show the step at which the
    // screen went another way.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }
};

TEST_F(TechnicalSheetTest, CostsEachMaterialAtItsPurchasePriceAndOffersOneTypedAgainForDeletion) {
    open();
    cashier.enter("9999").expectMessage("Código Inválido");
    cashier.fill("vcodvrd", "1001P AZ").expectValue("VDESC", "CAMISA POLO P AZUL").expectValue("vcustom", "0,15");
    cashier.expectFocus("vcod_baixa").enter().expectMessage("Código em branco não é válido." + std::string(23, ' '));
    cashier.enter("XX").expectMessage("Código não cadastrado." + std::string(23, ' '));
    // 2,5 units at 10 cost 25,00, which with the 0,15 already on the sheet gives the 25,15
    // expected below.
    cashier.fill("vcod_baixa", "TEC01").expectFocus("vquant").enter("2,5").enter("1");
    cashier.expectMessage("Confirma Inclusão").answer(Answer::yes).expectFocus("vcod_baixa");
    cashier.expectValue("vcustom", "25,15");
    ASSERT_EQ(sheet().size(), 2U);
    EXPECT_EQ(sheet()[1][composi::custo], 25);
    EXPECT_EQ(sheet()[1][composi::tgrade], 1);

    cashier.enter("TEC01").expectMessage("Item Cadastrado  Deseja Excluir ").answer(Answer::yes);
    // Deleting takes the total back to 0,15 and leads straight to the quantity, without the code
    // being typed again.
    cashier.expectValue("vcustom", "0,15").expectFocus("vquant").enter("1").enter().answer(Answer::yes);
    EXPECT_EQ(sheet().back()[composi::custo], 10) << "included again with the new quantity";
    cashier.enter("BOT01").answer(Answer::no).expectFocus("vcod_baixa");
    EXPECT_EQ(sheet().size(), 2U) << "No keeps the line";
    cashier.press(Key::escape).expectFinished();
}

/// A material typed again is taken off the sheet only as it was when offered: another terminal's change is told.
TEST_F(TechnicalSheetTest, KeepsALineChangedAtAnotherTerminalWhileItsDeletionWasAsked) {
    open();
    cashier.fill("vcodvrd", "1001P AZ").expectFocus("vcod_baixa");
    cashier.enter("BOT01").expectMessage("Item Cadastrado  Deseja Excluir ");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    // The change falls between the question and its answer: the screen has already read the line
    // with quantity 3, so its removal finds a row that differs.
    tables::Table theirs = other->open(composi::table);
    // The fixture's line is the only row of the table, so the first row is the one being deleted.
    theirs.update(theirs.rows().first().value(), [](tables::Row& row) { row.set(composi::quant, 4); }).orThrow();

    cashier.answer(Answer::yes).expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    ASSERT_EQ(sheet().size(), 1U);
    EXPECT_EQ(sheet().front()[composi::quant], 4);
    EXPECT_EQ(cashier.rows().at(0).at(2), "4,000") << "the grid shows the line again as it stands";
}

TEST_F(TechnicalSheetTest, RefusesAQuantityTheSheetCannotKeepAndKeepsALongCodeWhole) {
    open();
    cashier.enter("1001P AZ").enter("LINHA0000001X").enter("1000");
    cashier.expectMessage("O valor 1000 não cabe no campo 'Quant'.").expectFocus("vquant").press(Key::escape);
    // Enter on the pick-list takes TEC01, and the focus on `vquant` shows that the picked code
    // went through the same checks as a typed one.
    cashier.start([&] { showTechnicalSheet(station); }).enter("1001P AZ").press(Key::f2).expectScreen("tabmat1");
    cashier.expectText("Custo").enter().expectScreen("fichat").expectValue("vcod_baixa", "TEC01");
    cashier.expectFocus("vquant").press(Key::escape).expectFinished();
    // 999 is within what the column keeps, and at a price of 2 it costs 1998. The code has 13
    // characters and has to come back uncut.
    cashier.start([&] { showTechnicalSheet(station); }).enter("1001P AZ").enter("LINHA0000001X").enter("999");
    cashier.enter().answer(Answer::yes);
    EXPECT_EQ(sheet().back()[composi::cod_baixa], "LINHA0000001X");
    EXPECT_EQ(sheet().back()[composi::custo], 1998);

    {
        // The row stays locked until this block ends, so the refusal has to be seen inside it.
        const tables::LockedRow held = shop.hold(matprim::table, matprim::byCodigo, "TEC01");
        cashier.enter("TEC01").expectMessage("Registro em uso em outro terminal").expectFocus("vcod_baixa");
    }
    cashier.press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::stock::production
