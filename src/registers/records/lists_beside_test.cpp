#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/funciona.h"
#include "registers/company/employees.h"
#include "registers/customers/customers.h"
#include "registers/suppliers/suppliers.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

using namespace data;
using support::Key;

using ListsBeside = support::ShopTest;

/// Every record screen's list beside its code field belongs to the record on show: once another is loaded there the
/// list closes, and nothing chosen for the first reaches the screen; a choice made while the record stands lands.
TEST_F(ListsBeside, ARecordScreensCodeListBelongsToTheRecordOnShow) {
    shop.add(forneced::table, "codigo|nm_for\n01009|MALHARIA SUL");
    shop.add(funciona::table, "codigo|nome\n01001|ANA\n01002|BIA");
    shop.add(cliente::table, "codigo|nm_cli\n0100009|RUI COSTA");
    const struct {
        void (*screen)(common::Station&);
        const char* window;
        const char* code;
        const char* name;
        const char* list;
        const char* first;
        const char* next;
        const char* nextName;
    } cases[] = {
        {editSuppliers, "forneced", "Código", "Razão Social", "tabfor", "01001", "01009", "MALHARIA SUL"},
        {editEmployees, "cadfun", "Codigo:", "Nome", "tabfun", "01001", "01002", "BIA"},
        {editPersonCustomers, "clientef", "Código <F2>", "*Nome do Cliente:", "clienteb", "0100001", "0100009",
         "RUI COSTA"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.window);
        cashier.start([&] { each.screen(station); }).enter(each.first).click(each.code).press(Key::f2);
        cashier.expectScreen(each.list).focusWindow(each.window).click(each.code).enter(each.next);
        cashier.expectScreen(each.window).expectValue(each.name, each.nextName);
        EXPECT_EQ(cashier.screen().windows, 1);
        EXPECT_THROW(cashier.focusWindow(each.list), std::runtime_error);
        EXPECT_EQ(cashier.value(each.code), each.next);

        // The control: chosen while the record that it was opened on stands, the row reaches the code field.
        cashier.click(each.code).press(Key::f2).expectScreen(each.list).press(Key::home).enter();
        cashier.expectScreen(each.window);
        EXPECT_EQ(cashier.screen().windows, 1);
        EXPECT_NE(cashier.value(each.code), each.next);
        EXPECT_NE(cashier.value(each.name), each.nextName);
        cashier.press(Key::escape).expectFinished();
    }
}

}  // namespace
}  // namespace orvak::registers
