/*
 * Takes production orders at the "emped" screen by reference, colour and a quantity per size, and
 * checks what they leave in the database. An order is kept as a header in ntenvio and lines in
 * envio; executing it also makes a sale and lowers the stock of the products sold. The fixture
 * empties both order tables first, so the rows found later come from the test itself. One test
 * executes an order and opens it again, the other changes the reference from a list and declines
 * the execution.
 */
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

class ProductionJourney : public support::ProgramTest {
protected:
    ProductionJourney() {
        shop.empty(envio::table);
        shop.empty(ntenvio::table);
        shop.customer("0100001");
        shop.add(familia::table, "codigo|desc|cores|tam1|tam2|tam16|preco|preco1\n2002|BERMUDA|PR|38|40|56|30|45");
        // Sizes sit in numbered slots, and this reference fills slots 1, 2 and 16, which is why
        // the focus jumps from the second quantity to Q16. A product's code is reference, size and
        // colour joined, as in 200256PR.
        for (const std::string size : {"38", "40", "56"}) shop.product("2002" + size + "PR", {.venda = 45});
    }
};

TEST_F(ProductionJourney, AnOrderIsTakenByReferenceColourAndSizeFromTheMenu) {
    logIn().menu("PCP > Pedido  Produção").expectScreen("emped");
    cashier.enter("OP7").answer(Answer::yes).enter("000050").enter("0100001").enter("001").enter().enter();
    cashier.expectScreen("tabpr").enter().expectScreen("emped").enter().expectFocus("VREF");
    cashier.enter("2002").enter("PR").enter("2").enter("4").expectFocus("Q16").enter("1").expectFocus("VREF");
    cashier.expectValue("VTpeca", "7");
    cashier.press(Key::escape).expectMessage("Confirma executar saida do pedido").answer(Answer::yes);
    EXPECT_EQ(shop.stockOf("200256PR"), 99) << "executed into a sale";
    // The sale takes the order's number padded with a blank to seven characters. Its total is 7
    // pieces at 45, the reference's preco1.
    EXPECT_EQ(shop.header("000050 ")[notasaid::total], 315);

    // An executed order can still be opened and looked at, but leaving it must not execute it
    // again: the stock stays at 99.
    cashier.menu("PCP > Pedido  Produção").expectScreen("emped").enter("OP7").enter("000050");
    cashier.expectMessage("Pedido ja executado invalido para alteração").expectValue("VTpeca", "7");
    cashier.expectFocus("VREF").press(Key::escape).expectMessage("Pedido ja foi  executado ");
    EXPECT_EQ(shop.stockOf("200256PR"), 99);

    const tables::Row line = shop.row(envio::table, envio::byLoteRefCor, {"000050", "2002", "PR"});
    EXPECT_EQ(line[envio::qtd1] + line[envio::qtd2] + line[envio::qtd16], 7);
    EXPECT_EQ(line[envio::tam16], "56");
    EXPECT_EQ(shop.row(ntenvio::table, ntenvio::byLote, "000050")[ntenvio::ordem], "OP7");
}

// The reference chosen in the list beside the order goes at once to the line's reference field, which checks it and
// prices it; the way back into the field takes nothing more. Chosen while the colour cannot be left, as a click could
// not leave it, it goes nowhere: the colour tells why, and the reference stays as it was.
TEST_F(ProductionJourney, AReferenceChosenInTheListBesideTheOrderReplacesTheLinesAtOnce) {
    shop.add(familia::table,
             "codigo|desc|cores|tam1|tam2|preco|preco1\n"
             "5001|SAIA CURTA|PR|38|40|40|50\n"
             "50030|VESTIDO LONGO|PR|38|40|60|70");
    // The products sell at 1, so the 50,00 and 70,00 expected in VPRECO can come from nowhere but
    // preco1 of the reference.
    for (const std::string reference : {"5001", "50030"}) {
        for (const std::string size : {"38", "40"}) shop.product(reference + size + "PR", {.venda = 1});
    }
    logIn().menu("PCP > Pedido  Produção").expectScreen("emped");
    cashier.enter("OP7").answer(Answer::yes).enter("000050").enter("0100001").enter("001").enter().enter();
    cashier.expectScreen("tabpr").enter().expectScreen("emped").enter().expectFocus("VREF");
    cashier.press(Key::f2).expectScreen("tbref").focusWindow("emped").expectFocus("VREF");
    cashier.enter("5001").expectFocus("VCOR").expectValue("VPRECO", "50,00");

    cashier.focusWindow("tbref").enter().expectMessage("Cor Invalida").expectScreen("emped");
    cashier.expectFocus("VCOR").expectValue("VREF", "5001").expectValue("VPRECO", "50,00");
    cashier.press(Key::up).expectFocus("VREF").expectValue("VREF", "5001");

    cashier.press(Key::f2).expectScreen("tbref").enter().expectScreen("emped");
    cashier.expectFocus("VCOR").expectValue("VREF", "50030").expectValue("VPRECO", "70,00");
    cashier.press(Key::up).expectFocus("VREF").expectValue("VREF", "50030").enter().expectFocus("VCOR");
    cashier.enter("PR").enter("2").enter("1").expectFocus("VREF");
    cashier.press(Key::escape).expectMessage("Confirma executar saida do pedido").answer(Answer::no);

    // The line is stored although the execution was declined, and 5001, replaced before any
    // quantity was keyed, leaves no row.
    const tables::Row line = shop.row(envio::table, envio::byLoteRefCor, {"000050", "50030", "PR"});
    EXPECT_EQ(line[envio::qtd1] + line[envio::qtd2], 3);
    EXPECT_THAT(shop.column(envio::table, envio::ref), ::testing::ElementsAre("50030"));
}

}  // namespace
}  // namespace orvak
