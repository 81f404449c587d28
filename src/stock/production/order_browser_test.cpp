/*
 * Checks the list of order headers, in two cases through the entry screen that opens it with F2
 * and in two by calling it directly. The sample headers are stored out of number order, and one
 * belongs to another production order, so stored order, number order and narrowing each give a
 * different result.
 */
#include "stock/production/order_browser.h"

#include <gmock/gmock.h>

#include "data/tables/envio.h"
#include "data/tables/ntenvio.h"
#include "stock/production/order_entry.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using testing::ElementsAre;

class OrderBrowserTest : public support::ShopTest {
protected:
    OrderBrowserTest() {
        shop.empty(envio::table);
        shop.empty(ntenvio::table);
        // OP1 is stored as 7, 3, 4, so its last header is 000004 as stored and 000007 by number.
        shop.add(ntenvio::table,
                 "lote|ordem|data\n000007|OP1|20270105\n000003|OP1|20270106\n000005|OP2|20270107\n"
                 "000004|OP1|20270108");
    }
};

TEST_F(OrderBrowserTest, ListsTheHeadersOfTheProductionOrderFromTheLastAndFindsOneByNumber) {
    // The number is typed but not entered, so no lookup by number has happened and the list opens
    // in stored order.
    cashier.start([&] { showOrderEntry(station); }).enter("OP1").expectFocus("vpedido").type("000099");
    cashier.press(Key::f2).expectScreen("visualp").screenshot("/tmp/orvak-visualp.png");
    EXPECT_TRUE(cashier.sees("Localizar Pedido")) << "the search field is there from the start";
    EXPECT_THAT(cashier.currentRow(), ElementsAre("08/01/2027", "000004", "OP1")) << "the last, in stored order";
    cashier.type("000003").press(Key::enter);
    EXPECT_THAT(cashier.currentRow(), ElementsAre("06/01/2027", "000003", "OP1"));
    cashier.type("000005").press(Key::enter);
    EXPECT_THAT(cashier.currentRow(), testing::IsEmpty()) << "another production order's is not listed";
    // The half-typed number is still there, since the list hands nothing back to the field.
    cashier.press(Key::escape).expectScreen("emped").expectFocus("vpedido").expectValue("vpedido", "000099");
}

TEST_F(OrderBrowserTest, AfterAnOrderNumberTheHeadersStandInTheOrderOfTheirNumbers) {
    cashier.start([&] { showOrderEntry(station); }).enter("OP1").expectFocus("vpedido").enter("000099");
    // Here the number was entered, which moved on to the customer; going back up and pressing F2
    // gives the list by number.
    cashier.expectFocus("vcliente").press(Key::up).expectFocus("vpedido").press(Key::f2).expectScreen("visualp");
    EXPECT_THAT(cashier.currentRow(), ElementsAre("05/01/2027", "000007", "OP1")) << "the last by number";
    cashier.press(Key::escape).expectScreen("emped");
}

TEST_F(OrderBrowserTest, TheSearchFieldIsReachedByTabAndAnEmptyNumberLeavesTheListAsItIs) {
    cashier.start([&] { browseOrders(station, "OP1"); }).expectScreen("visualp");
    // Enter in the empty box must leave the list on its last row.
    cashier.press(Key::tab).expectFocus("busca").press(Key::enter);
    EXPECT_THAT(cashier.currentRow(), ElementsAre("08/01/2027", "000004", "OP1"));
    cashier.press(Key::tab).expectFocus("busca").type("000007").press(Key::enter);
    EXPECT_THAT(cashier.currentRow(), ElementsAre("05/01/2027", "000007", "OP1"));
    cashier.press(Key::escape).expectFinished();
}

TEST_F(OrderBrowserTest, AProductionOrderWithoutHeadersListsNothing) {
    cashier.start([&] { browseOrders(station, "OP9"); }).expectScreen("visualp");
    EXPECT_THAT(cashier.currentRow(), testing::IsEmpty());
    cashier.press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::stock::production
