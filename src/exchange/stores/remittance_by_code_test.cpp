/*
 * Drives the screen through a simulated cashier and then checks the tables and files that it
 * leaves. The cases cover a full pack, a pack that fails after the report, a refusal to pack,
 * entries that must write no line, and deletion from the list. The line table and the counter
 * `numrem` tell the outcomes apart: a finished pack empties the first, while a pack refused or
 * failed leaves the lines there and the counter at 0.
 */
#include "exchange/stores/remittance_by_code.h"

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/numrem.h"
#include "data/tables/remessa.h"
#include "exchange/stores/remittance.h"
#include "exchange/table_moves.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using forms::Answer;
using forms::Key;
using testing::ElementsAre;
namespace d = data;

class RemittanceByCodeScreen : public support::ShopTest {};

TEST_F(RemittanceByCodeScreen, TypesLinesByCodeAndPacksThemForTheStore) {
    shop.product("1001", {.desc = "CAMISA", .codexp = "7891234567895"});
    cashier.start([this] { showRemittanceByCode(station); }).expectScreen("lancaen1");
    cashier.enter("").expectMessage("Codigo inválido");
    cashier.enter("9999").expectMessage("Código não cadastrado." + std::string(27, ' '));
    // The bar code finds product 1001 and skips the quantity: the confirmation comes at once, for
    // one piece. The line of quantity 1 checked below is this one.
    cashier.enter("7891234567895").expectMessage("Confirma entrada  CAMISA  ?").answer(Answer::yes);
    // A product's own code stops at the quantity instead, where -1 is refused and the field can be
    // typed again.
    cashier.enter("1002").enter("-1").expectMessage("Quantidade inválida." + std::string(38, ' '));
    cashier.enter("2").expectMessage("Confirma entrada  CALÇA JEANS MASCULINA  ?");
    cashier.answer(Answer::yes);
    // The total cost is visible only while the confirmation is being asked.
    EXPECT_FALSE(cashier.sees("Custo Total ( $ )"));
    cashier.press(Key::escape).press(Key::escape);
    cashier.expectMessage("Confirma gerar arquivo de transferencia para loja.").answer(Answer::yes);
    const std::string archive = "R" + station.emp() + "0001.zip";
    cashier.expectScreen("preview").press(Key::escape);
    cashier.expectMessage("Arquivo " + archive + " copiado para pasta c:\\ler com sucesso").expectFinished();

    // The bar code was replaced by the product's code before the line was written, so `remessa`
    // holds "1001".
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::codigo), ElementsAre("1001", "1002"));
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::quant_e), ElementsAre(1, 2));
    // The number is the store times 10000 plus the counter. It comes to 1 here because the test
    // station's company number reads as 0: 0 * 10000 + 1.
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::remessa), ElementsAre(1, 1));
    EXPECT_TRUE(shop.files().exists(exchangeFolder / archive));
    // The lines now live in `remessa` and the archive, and the workstation's table is empty for
    // the next remittance.
    EXPECT_TRUE(rowsWhere(remittanceLines(station).open()).empty());
}

/// The report comes once the lines carry their number, before the archive: a pack that fails after it has been
/// printed keeps the lines, and says nothing of success.
TEST_F(RemittanceByCodeScreen, TheReportIsPrintedBeforeTheArchiveIsMade) {
    const std::string archive = "R" + station.emp() + "0001.zip";
    // A folder that already has the archive's name makes the packing fail at that step, after
    // `remessa` has been stamped and the report shown.
    shop.files().makeFolder(station.folders().company / archive);
    cashier.start([this] { showRemittanceByCode(station); });
    cashier.enter("1002").enter("4").answer(Answer::yes);
    cashier.press(Key::escape).press(Key::escape).answer(Answer::yes).expectScreen("preview");
    // The message names the archive that could not be made, and the screen closes all the same.
    cashier.press(Key::escape).expectMessageWith(archive).expectFinished();
    EXPECT_FALSE(shop.files().exists(exchangeFolder / archive));
    EXPECT_EQ(rowsWhere(remittanceLines(station).open()).size(), 1);
    // The counter is stepped only after the archive exists, so the failed pack spent no number and
    // the next one takes 1 again.
    EXPECT_EQ(shop.rows(d::numrem::table).front()[d::numrem::numero], 0);
}

TEST_F(RemittanceByCodeScreen, NoKeepsTheLinesForTheNextTime) {
    cashier.start([this] { showRemittanceByCode(station); });
    cashier.enter("1002").enter("4").answer(Answer::yes);
    // Two Esc reach the question; no closes the screen without packing.
    cashier.press(Key::escape).press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_EQ(rowsWhere(remittanceLines(station).open()).size(), 1);
    EXPECT_EQ(shop.rows(d::numrem::table).front()[d::numrem::numero], 0);
}

TEST_F(RemittanceByCodeScreen, AProductHeldElsewhereOrAChangedDateWritesNoLine) {
    const auto terminal = shop.terminal();
    tables::Table products = terminal->open(d::estoque::table);
    // The second terminal holds the product's row, which is what the screen tries to lock before
    // it accepts a code.
    std::optional<tables::LockedRow> held = products.lock(d::estoque::byCodigo, "1001").value();
    cashier.start([this] { showRemittanceByCode(station); });
    cashier.enter("1001").expectMessage("Registro em uso em outro terminal").expectFocus("Código");
    // Once the row is free the same code is accepted, without reopening the screen.
    held.reset();
    cashier.enter("1001").enter("2");
    // The date changes while the confirmation is on display, so it is the check made after the yes
    // that must catch it.
    shop.clock.advanceDays(1);
    cashier.answer(Answer::yes);
    cashier.expectMessage("Data do Sistema foi alterado favor entrar no sistema novamente entrada não concluida");
    // The program itself has ended, not just the screen, and the confirmed line was not written.
    EXPECT_TRUE(cashier.exitCode().has_value());
    EXPECT_TRUE(rowsWhere(remittanceLines(station).open()).empty());
}

TEST_F(RemittanceByCodeScreen, TheLineListDeletesLinesAndTheLastIsLeftBlank) {
    cashier.start([this] { showRemittanceByCode(station); });
    cashier.enter("1001").enter("2").answer(Answer::yes);
    cashier.enter("1002").enter("4").answer(Answer::yes);
    cashier.press(Key::f3).expectText(
        "<Esc p/Retorno> ou F2 - Para Excluir Item da Grade Estando Posicionado no Código");
    EXPECT_EQ(cashier.rows().size(), 2);
    cashier.press(Key::f2).expectMessage("Confirma excluir registro").answer(Answer::yes);
    // The first deletion removes a row, from two to one. The next finds a single row and blanks
    // it, so the table does not become empty.
    EXPECT_EQ(cashier.rows().size(), 1);
    cashier.press(Key::f2).expectMessage("Confirma excluir registro").answer(Answer::yes);
    cashier.press(Key::escape).expectFocus("Código");
    // The list's Esc does not arm the finish: the first Esc here only arms it.
    cashier.press(Key::escape).press(Key::escape);
    cashier.expectMessage("Confirma gerar arquivo de transferencia para loja.").answer(Answer::yes);
    // The blank row passes the test for lines but has quantity 0, hence this message and not the
    // one for an empty table.
    cashier.expectMessage("Não existe produto com quantidade a ser transferido").expectFinished();

    const std::vector<tables::Row> left = rowsWhere(remittanceLines(station).open());
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(isBlank(left.front()[d::entra::codigo]));
    EXPECT_EQ(left.front()[d::entra::quant_e], 0);
}

}  // namespace
}  // namespace orvak::exchange
