/*
 * Drives the two production dialogs with a scripted cashier and checks what they show, refuse and
 * run. The fixture holds one row with a cutting order and one without, which also gives the
 * dialogs their first and last lots. Reports are counted by the command lines that reach the
 * shop's shell, so each count includes the earlier runs of its test.
 */
#include "reports/production_dialogs.h"

#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/venda.h"
#include "platform/forms/form.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class ProductionDialogs : public support::ShopTest {
protected:
    ProductionDialogs() {
        shop.add(data::familia::table, "codigo|desc\n00001|CAMISA");
        shop.empty(data::envio::table);
        shop.add(data::envio::table,
                 "lote|ordem|ref|cliente|cor|qtd1\n000007|123|00001|0100001|01|2\n000009||00001|9999999|02|1");
    }
};

TEST_F(ProductionDialogs, TheCustomerOrderDialogPrintsTheLotItIsGivenAndCloses) {
    cashier.start([&] { showCustomerOrderDialog(station); }).expectScreen("pedcli");
    // The typed lot replaces the proposed one. No row has it, so the message appears and the
    // dialog still ends.
    cashier.expectValue("Lote/Pedido Inicial ", "000007").enter("000001");
    cashier.expectMessage("Pedido/Lote Nao cadastrado").expectFinished();
    cashier.start([&] { showCustomerOrderDialog(station); }).press(forms::Key::escape).expectFinished();
}

TEST_F(ProductionDialogs, TheNoticeOfTheCustomerOrderGoesWithItsDialog) {
    shop.add(data::venda::table, "numero|nome\n007|JOANA");
    shop.add(data::envio::table, "lote|ref|cliente|cor|qtd1|vendedor\n000008|00001|0100001|01|2|007");
    // The dialog opens from a form underneath, so that the screen can be examined after the dialog
    // has closed.
    cashier.start([&] {
        forms::Form under{station.desktop(), "principal", ""};
        under.button("Pedido", [&] { showCustomerOrderDialog(station); });
        under.run();
    });
    cashier.click("Pedido").expectScreen("pedcli").enter("000008").expectScreen("principal");
    // The transcript keeps the notice that was shown, while the current screen must no longer have
    // it.
    EXPECT_THAT(cashier.transcript(), testing::Contains("notice:  GERANDO  PEDIDO.PDF "));
    EXPECT_EQ(cashier.screen().notice, "") << "no note of a PDF being made stays over the screen underneath";
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(ProductionDialogs, TheMaterialDialogLooksTheOrderUpAndStaysForAnother) {
    cashier.start([&] { showMaterialNeedDialog(station); }).expectScreen("consmat");
    cashier.expectFocus("Numero ordem").expectValue("vcod2", "000009");
    cashier.enter().expectFocus("vcod1").enter().enter().answer(forms::Answer::no);
    EXPECT_EQ(shop.shell.commandLines().size(), 1U);  // the report of the rows without an order
    cashier.expectFocus("Numero ordem").enter("9").expectMessage("Ordem de Corte nao cadastrada.");
    // The stored order is 123, yet "12" is accepted where "9" was refused: the lookup does not ask
    // for the whole number.
    cashier.press(forms::Key::backspace).enter("12").answer(forms::Answer::no).expectScreen("consmat");
    EXPECT_EQ(shop.shell.commandLines().size(), 2U);
    // With an order typed, the lots refuse the cursor: Tab reports the order again.
    cashier.expectFocus("Numero ordem").press(forms::Key::tab).answer(forms::Answer::no).expectFocus("Numero ordem");
    EXPECT_EQ(shop.shell.commandLines().size(), 3U);
    cashier.press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
