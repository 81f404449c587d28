/*
 * Runs the three order dialogs through a simulated operator and checks the stored rows afterwards.
 * The column checks cover both orders of the fixture, so they also show that `pending` is left
 * alone when `order` changes. Rows held by the test stand in for another terminal.
 */
#include "sales/presale/order_dialogs.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::presale {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;

class OrderDialogs : public support::ShopTest {
protected:
    support::Operator& open(void (*dialog)(common::Station&)) {
        return cashier.start([this, dialog] { dialog(station); });
    }

    // Made before `pending`, so its rows come first in the lists below: two lines here, then the
    // one of `pending`.
    const std::string order = shop.sale({.items = {{"1001"}, {"1002"}}, .cliente = "0100001", .tipo = "A"});
    const std::string pending = shop.sale({.cliente = "0100001", .tipo = "P"});
};

TEST_F(OrderDialogs, TheViewerHoldsAnOrderUntilItPrintsIt) {
    open(showOrderViewer).enter("0100077").enter().expectMessage("Nota nao Encontrada").expectFocus("Nota");
    {
        // Held in this block alone. Once it ends, the same number is accepted.
        const auto held = shop.hold(notasaid::table, notasaid::byNota, order);
        cashier.enter(order).expectMessage("Nota em uso em Outro Terminal");
    }
    cashier.enter();
    // The viewer has the header now, so a second lock on it fails.
    EXPECT_FALSE(station.open(notasaid::table).lock(notasaid::byNota, order, {}));
    cashier.enter().click("Relatorio A4").enter().expectScreen("preview").expectText(order);
    cashier.press(Key::escape).expectFinished();
}

TEST_F(OrderDialogs, TheViewerAsksAboutAPendingOrder) {
    // The list only puts the order it lists last into the field; Enter there takes it.
    open(showOrderViewer).press(Key::f2).expectScreen("visual").enterUntil("Data").enter();
    cashier.expectScreen("impnota").expectFocus("Nota").expectValue("Nota", pending);
    cashier.enter().expectMessage("Nota de pendência continuar").answer(Answer::no);
    cashier.expectFinished();
    EXPECT_EQ(shop.header(pending)[notasaid::pendencia], "");

    // Esc comes after the mark was written, so leaving without a print does not take it back.
    open(showOrderViewer).enter(pending).answer(Answer::yes).press(Key::escape).expectFinished();
    EXPECT_EQ(shop.header(pending)[notasaid::pendencia], "P");
}

TEST_F(OrderDialogs, ANewSellerReachesHeaderLinesAndTitlesOrNoneOfThem) {
    open(showSellerChange).enter("0100077").enter("777").expectMessage("Vendedor Inválido");
    // A valid seller with an unknown order goes back to the number without a message.
    cashier.press(Key::up).expectFocus("Pedido").enter().enter("001").expectFocus("Pedido");
    {
        // Titles are the last rows to be locked. Header and lines must still have their old codes,
        // as nothing is written before every lock is held.
        const auto held = shop.hold(receber::table);
        cashier.enter(order).enter().expectMessage("Registro em uso em outro terminal");
        EXPECT_EQ(shop.header(order)[notasaid::vendedor], "000");
        EXPECT_THAT(shop.column(saida::table, saida::vendedor), ElementsAre("000", "000", "000"));
    }
    cashier.enter().expectMessage("Mudanca feito com sucesso").expectFocus("Pedido");
    EXPECT_THAT(shop.column(notasaid::table, notasaid::vendedor), ElementsAre("001", "000"));
    EXPECT_THAT(shop.column(saida::table, saida::vendedor), ElementsAre("001", "001", "000"));
    EXPECT_THAT(shop.column(receber::table, receber::vend), ElementsAre("001", "000"));
}

TEST_F(OrderDialogs, ANewCustomerChangesOnlyTheCodes) {
    const std::string name = shop.header(order)[notasaid::nome];
    open(showCustomerChange).enter("0100077").enter("0100099").expectMessage("Cliente não existe");
    // Unlike the seller's form, this one closes when the order is missing.
    cashier.enter("0100002").expectMessage("Nota Inválida").expectFinished();

    // A title with a number of its own, tied to the order by `pedido` alone. The change must reach
    // it too.
    shop.add(receber::table, "numero|pedido|codigo\n0000123/1|" + order + "|0100001");
    open(showCustomerChange).enter(order).enter("0100002").expectMessage("Nota alterada com sucesso").expectFinished();
    EXPECT_EQ(shop.header(order)[notasaid::cliente], "0100002");
    EXPECT_EQ(shop.header(order)[notasaid::nome], name);
    EXPECT_THAT(shop.column(saida::table, saida::cliente), ElementsAre("0100002", "0100002", "0100001"));
    EXPECT_THAT(shop.column(receber::table, receber::codigo), ElementsAre("0100002", "0100001", "0100002"));
}

}  // namespace
}  // namespace orvak::presale
