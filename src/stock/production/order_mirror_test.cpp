#include "stock/production/order_mirror.h"

#include "data/tables/angi.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;

class OrderMirrorTest : public support::ShopTest {
protected:
    OrderMirrorTest() {
        for (const tables::TableDef* table : {&notasaid::table, &saida::table, &angi::table}) shop.empty(*table);
        shop.customer("0100001", {.name = "CONFECCOES AURORA"});
        shop.customer("0100002", {.name = "SEM PEDIDOS"});
        shop.product("10012P AZ", {.emb = "PC"});
        shop.product("10012M AZ", {.emb = "PC"});
        shop.product("AB12C", {.emb = "CX"});
        shop.add(notasaid::table,
                 "nota|cliente|nf_fiscal\n0000050|0100001|0000777\n0000051|0100001|\n0000052|0100003|");
        shop.add(saida::table,
                 "nota|cliente|codigo|desc|quantidade|unitario|lote\n"
                 "0000050|0100001|10012P AZ|CAMISA P|2|10|L1\n0000050|0100001|10012M AZ|CAMISA M|1|10|L2\n"
                 "0000050|0100001|10012G AZ|CAMISA G|1|12|\n0000050|0100001|AB12C|AVIAMENTO|4|1,5|\n"
                 "0000053|0100001|10012M AZ|OUTRO PEDIDO|9|10|\n0000051|0100001|10012P AZ|CAMISA P|1|10|");
        shop.add(angi::table, "notafisc|crm|gih\n0000050|12345|G1");
    }
};

TEST_F(OrderMirrorTest, GathersTheItemsByGroupAndUnitPriceWithTheirOwnUnitAndTheOrdersOwnRecord) {
    const std::optional<printing::OrderMirror> mirror = mirrorOf(station, "0000050");
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->customer + "|" + mirror->fiscalNote + "|" + mirror->record[6].second,
              "CONFECCOES AURORA|0000777|12345");
    ASSERT_EQ(mirror->lines.size(), 3U);
    EXPECT_EQ(mirror->lines[0].unitPrice, 12) << "another price is another line";
    const printing::MirrorLine& shirts = mirror->lines[1];
    EXPECT_EQ(shirts.code + "|" + shirts.description + "|" + shirts.lot + "|" + shirts.unit, "10012|CAMISA M|L2|PC");
    EXPECT_EQ(shirts.quantity, 3) << "two items of one group and price, and no item of another order";
    EXPECT_EQ(shirts.value, 30);
    EXPECT_EQ(mirror->lines[2].code + "|" + mirror->lines[2].unit, "AB12|CX");

    EXPECT_TRUE(mirrorOf(station, "0000051")->record.empty()) << "no record of its own, none of the last order";
    EXPECT_FALSE(mirrorOf(station, "0000099"));
    EXPECT_FALSE(mirrorOf(station, ""));
}

TEST_F(OrderMirrorTest, PrintsAnOrderTypedOrPickedAmongTheCustomersOrders) {
    cashier.start([&] { showOrderMirror(station); }).expectScreen("ppl2").expectFocus("vnotafiscal");
    cashier.enter("0000099").expectMessage("Pedido fiscal invalida");
    cashier.enter("0000050").expectScreen("preview").expectText("CONFECCOES AURORA").press(Key::escape);
    cashier.expectScreen("ppl2").expectFocus("vcodigo").enter("0100009").expectMessage("Codigo Invalido");
    cashier.click("Cliente código:").expectMessage("Favor Tecla Enter no codigo").expectFocus("vcodigo");
    cashier.enter("0100002").expectMessage("Não existe espelho de pedido para este cliente");
    cashier.enter("0100001").expectScreen("busccli").expectText("0000051").press(Key::down).enter();
    cashier.expectScreen("ppl2").expectFocus("vnotafiscal").expectValue("vnotafiscal", "0000051");
    // Another customer's order is not held back by the list.
    cashier.enter("0000052").expectScreen("preview").press(Key::escape);
    cashier.expectScreen("ppl2").press(Key::escape).expectFinished();
}

TEST_F(OrderMirrorTest, TheFunctionKeysLeaveTheOrderUnsoughtForTheCustomersList) {
    for (const Key key : {Key::f2, Key::f3, Key::f4, Key::f6, Key::f7}) {
        cashier.start([&] { showOrderMirror(station); }).expectFocus("vnotafiscal");
        SCOPED_TRACE(forms::nameOf(key));
        cashier.press(key).expectScreen("ppl2").expectFocus("vcodigo");
        cashier.enter("0100001").expectScreen("busccli").enter().expectFocus("vnotafiscal");
        cashier.press(Key::escape).expectFinished();
    }
}

// The customer's orders are listed from the orders as they stood: one that another station removes, or gives to
// another customer, while the list is open is told at Enter, put nowhere, and listed no more.
TEST_F(OrderMirrorTest, AnOrderThatAnotherStationRemovedOrGaveAwayWhileListedIsToldAndNotTaken) {
    const struct {
        const char* name;
        std::function<void(tables::Table&, const tables::Row&)> change;
    } cases[] = {
        {"removed", [](tables::Table& orders, const tables::Row& order) { orders.remove(order).orThrow(); }},
        {"given to another customer",
         [](tables::Table& orders, const tables::Row& order) {
             orders.update(order, [](tables::Row& row) { row.set(notasaid::cliente, "0100002"); }).orThrow();
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        cashier.start([&] { showOrderMirror(station); }).press(Key::f2).enter("0100001").expectScreen("busccli");
        tables::Table orders = station.open(notasaid::table);
        each.change(orders, *orders.find(notasaid::byNota, "0000050"));
        cashier.enter().expectMessageWith("em outro terminal").enter().expectScreen("busccli");
        // Told once, the order leaves the list, given away as deleted: the next Enter takes the order that stands.
        for (const auto& row : cashier.rows()) EXPECT_THAT(row, testing::Not(testing::Contains("0000050")));
        cashier.press(Key::home).enter().expectScreen("ppl2").expectValue("vnotafiscal", "0000051");
        cashier.stop();
        if (const auto order = orders.find(notasaid::byNota, "0000050")) (void)orders.remove(*order);
        shop.add(notasaid::table, "nota|cliente|nf_fiscal\n0000050|0100001|0000777");
    }
}

}  // namespace
}  // namespace orvak::stock::production
