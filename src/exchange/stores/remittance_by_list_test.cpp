/*
 * Drives the list screen as a cashier would, through keys, typed values and answers, and then
 * reads the tables and the exchange folder to see what was written. The cases cover a full
 * remittance, a pack that fails, quantities of zero and below, a list answered No, and a product
 * locked elsewhere. Several of them rest on the order in finish: locks first, then lines, then the
 * question, then the report and the archive.
 */
#include "exchange/stores/remittance_by_list.h"

#include "data/tables/estoque.h"
#include "data/tables/numrem.h"
#include "data/tables/remessa.h"
#include "exchange/stores/remittance.h"
#include "exchange/table_moves.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using forms::Answer;
using forms::Key;
using testing::ElementsAre;
namespace d = data;

class RemittanceByListScreen : public support::ShopTest {};

TEST_F(RemittanceByListScreen, ListsEachProductOnceAndPacksTheListForTheStore) {
    cashier.start([this] { showRemittanceByList(station); }).expectScreen("remloja");
    cashier.enter("XYZ").expectMessage("Codigo Inválido");
    cashier.enter("1001").expectValue("Preco Custo ( $ )", "0,00").enter("2").expectMessage("Confirma Quantidade ");
    // The question lies over the form, so the cost is read from the covered screen. It is zero
    // again once the question is answered.
    EXPECT_NE(cashier.coveredScreen().find("Custo Total ( $ )")->value, "0,00") << "the cost while it is confirmed";
    cashier.answer(Answer::yes).expectValue("Custo Total ( $ )", "0,00");
    cashier.enter("1002").enter("3").answer(Answer::yes);
    // Answering No keeps the listed line: the list still shows 1001 with 2, and the remittance
    // carries it once.
    cashier.enter("1001").expectMessage("Código Cadastrado deseja Excluir ").answer(Answer::no);
    cashier.expectFocus("vcodigo").press(Key::f7).expectFocus("lista");
    EXPECT_THAT(cashier.currentRow(), ElementsAre("1001", testing::_, "2")) << "the list is browsed from its first row";
    cashier.press(Key::escape).expectFocus("vcodigo").expectScreen("remloja");
    cashier.press(Key::escape).expectMessage("Confirma gerar arquivo de transferencia para loja.");
    EXPECT_EQ(cashier.coveredScreen().id, "remloja") << "asked over the list";
    cashier.answer(Answer::yes).expectScreen("preview").press(Key::escape);
    cashier.expectMessage("Arquivo R" + station.terminal() + "0001.zip copiado para pasta c:\\ler com sucesso");
    cashier.expectFinished();
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::codigo), ElementsAre("1001", "1002"));
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::quant_e), ElementsAre(2, 3));
}

/// The report comes once the lines carry their number, before the archive: a pack that fails after it has been
/// printed says nothing of success and spends no number.
TEST_F(RemittanceByListScreen, TheReportIsPrintedBeforeTheArchiveIsMade) {
    const std::string archive = "R" + station.terminal() + "0001.zip";
    // A folder standing under the archive's name makes the pack fail, after the report has been
    // shown.
    shop.files().makeFolder(station.folders().company / archive);
    cashier.start([this] { showRemittanceByList(station); });
    cashier.enter("1001").enter("2").answer(Answer::yes);
    cashier.press(Key::escape).answer(Answer::yes).expectScreen("preview");
    cashier.press(Key::escape).expectMessageWith(archive).expectFinished();
    EXPECT_FALSE(shop.files().exists(exchangeFolder / archive));
    EXPECT_EQ(shop.rows(d::numrem::table).front()[d::numrem::numero], 0);
}

TEST_F(RemittanceByListScreen, AQuantityIsTakenAsTyped) {
    cashier.start([this] { showRemittanceByList(station); });
    // Nothing filters the quantity on its way, so -2 and 0 both become lines.
    cashier.enter("1001").enter("-2").expectMessage("Confirma Quantidade ").answer(Answer::yes);
    cashier.enter("1002").enter("0").expectMessage("Confirma Quantidade ").answer(Answer::yes);
    cashier.press(Key::escape).answer(Answer::yes).expectScreen("preview").press(Key::escape);
    cashier.expectMessageWith("com sucesso").expectFinished();
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::codigo), ElementsAre("1001", "1002"));
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::quant_e), ElementsAre(-2, 0));
}

TEST_F(RemittanceByListScreen, AListAnsweredNoIsNotSentWithTheNextOne) {
    // One whole visit to the screen with the same product and quantity, differing only in the
    // answer to the packing question.
    const auto remit = [&](Answer packing) {
        cashier.start([this] { showRemittanceByList(station); });
        cashier.enter("1001").enter("2").answer(Answer::yes);
        cashier.press(Key::escape).expectMessage("Confirma gerar arquivo de transferencia para loja.").answer(packing);
    };
    remit(Answer::no);
    cashier.expectFinished();
    EXPECT_EQ(rowsWhere(remittanceLines(station).open()).size(), 1) << "the lines answered No stay until the next list";
    remit(Answer::yes);
    cashier.expectScreen("preview").press(Key::escape).expectMessageWith("com sucesso").expectFinished();
    // A second 1001 here would mean that the line left by the first visit had travelled with the
    // second.
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::codigo), ElementsAre("1001"));
    EXPECT_THAT(shop.column(d::remessa::table, d::remessa::quant_e), ElementsAre(2));
}

TEST_F(RemittanceByListScreen, AProductHeldElsewhereWritesNoLine) {
    cashier.start([this] { showRemittanceByList(station); });
    cashier.enter("1001").enter("2").answer(Answer::yes);
    {
        // The lock lasts for this block. Esc inside it is refused, and the later Esc finds the
        // product free.
        const tables::LockedRow held = shop.hold(d::estoque::table, d::estoque::byCodigo, "1001");
        cashier.press(Key::escape);
        EXPECT_EQ(cashier.screen().icon, forms::Icon::information);
        cashier.expectMessage("Código de estoque em uso em outro terminal. Entrada cancelada.");
    }
    EXPECT_TRUE(rowsWhere(remittanceLines(station).open()).empty());
    // The list is still on the screen after the refusal, so nothing is typed again. The single
    // line found afterwards shows that the refused attempt added none.
    cashier.press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_EQ(rowsWhere(remittanceLines(station).open()).size(), 1);
}

}  // namespace
}  // namespace orvak::exchange
