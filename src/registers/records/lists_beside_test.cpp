#include "support/screens/lists_beside.h"

#include "common/station/hooks.h"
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

/// The account entries of customers and suppliers load a record at their code and open its card: a list opened
/// beside the code before belongs to the screen as it stood, so a row chosen in it once a record has been loaded and
/// its card closed opens no card; chosen while nothing else was loaded, it opens the chosen one's card.
TEST_F(ListsBeside, AnAccountEntrysCodeListBelongsToTheScreenAsItStoodBeforeACardWasOpened) {
    shop.add(forneced::table, "codigo|nm_for\n01009|MALHARIA SUL");
    shop.add(cliente::table, "codigo|nm_cli\n0100009|RUI COSTA");
    std::vector<std::string> cards;
    station.hooks().openCustomerCard = [&](const std::string& code) { cards.push_back(code); };
    station.hooks().openSupplierCard = [&](const std::string& code) { cards.push_back(code); };
    const struct {
        void (*screen)(common::Station&);
        support::ListBesideAt beside;
        const char* loaded;
        const char* last;
    } cases[] = {
        {enterCustomerAccounts, {"clirec", "clienteb", "Código:"}, "0100001", "0100009"},
        {enterSupplierAccounts, {"forrec", "tabfor", "Codigo:"}, "01001", "01009"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.beside.window);
        cards.clear();
        cashier.start([&] { each.screen(station); }).press(Key::f2).expectScreen(each.beside.list);
        cashier.focusWindow(each.beside.window).enter(each.loaded).expectScreen(each.beside.window);
        EXPECT_THAT(cards, testing::ElementsAre(each.loaded));
        support::expectChoiceDropped(cashier, each.beside, Key::end);
        EXPECT_THAT(cards, testing::ElementsAre(each.loaded)) << "a card opened for a choice made before";
        cashier.stop();

        // The control: chosen while the screen stands as it was, the row opens its card.
        cards.clear();
        cashier.start([&] { each.screen(station); }).press(Key::f2).expectScreen(each.beside.list);
        support::chooseInList(cashier, each.beside, Key::end);
        EXPECT_THAT(cards, testing::ElementsAre(each.last));
        cashier.stop();
    }
}

}  // namespace
}  // namespace orvak::registers
