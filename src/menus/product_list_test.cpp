/*
 * Checks how long a search in the product list lasts. For each screen in the table, the test
 * launches it by its action, opens the list with F2 from the code field and compares row counts. A
 * narrowed list has to survive closing and reopening from the same screen, and has to go after
 * `Nova Pesquisa` or a new launch of the screen.
 */
#include <gmock/gmock.h>

#include "data/tables/estoque.h"
#include "menus/menus_test.h"

namespace orvak::menus {
namespace {

using namespace data;
using forms::Key;

/// A screen that opens the product list from its code field, reached by its action.
struct CodeScreen {
    std::string_view action;
    const char* codeField;
};

const CodeScreen codeScreens[] = {
    {"consulta", "vcodigo"}, {"MENUENTRAEST", "vcodigo"}, {"etqgeral1", "vcodigo"},
    {"mc3", "codigo"},       {"fichat", "vcodvrd"},
};

class ProductListOfAScreen : public MenusTest {
protected:
    ProductListOfAScreen() {
        // These three products share one reference, which is why the search for `basicos` must
        // leave exactly 3 rows. Adding a fourth here changes that count.
        for (const char* product : {"1001", "1002", "1004"})
            shop.set(estoque::table, estoque::byCodigo, {product}, estoque::codesp, "BASICOS");
    }

    std::size_t openList() {
        cashier.press(Key::f2).expectScreen("tabest");
        return cashier.rows().size();
    }
};

TEST_F(ProductListOfAScreen, StaysNarrowedWhileTheScreenIsOpenUntilANewSearch) {
    // Counted from the table instead of written as a number, so products beyond the three above do
    // not upset the comparison.
    const std::size_t all = shop.column(estoque::table, estoque::codigo).size();
    for (const CodeScreen& screen : codeScreens) {
        SCOPED_TRACE(screen.action);
        launch(screen.action).expectFocus(screen.codeField);
        EXPECT_EQ(openList(), all);
        cashier.type("basicos").click("Referência");
        EXPECT_EQ(cashier.rows().size(), 3U);
        cashier.press(Key::escape).expectFocus(screen.codeField);
        EXPECT_EQ(openList(), 3U) << "the second opening from the same screen";
        cashier.press(Key::escape).expectFocus(screen.codeField);
        EXPECT_EQ(openList(), 3U) << "and the third";

        cashier.click("Nova Pesquisa").press(Key::escape).expectFocus(screen.codeField);
        EXPECT_EQ(openList(), all) << "a new search shows all again";
        // Narrowed once more before the relaunch: after `Nova Pesquisa` the list is whole already,
        // and the last check would pass without proving anything.
        cashier.type("basicos").click("Referência").press(Key::escape).expectFocus(screen.codeField);

        launch(screen.action).expectFocus(screen.codeField);
        EXPECT_EQ(openList(), all) << "the screen opened again starts from the whole list";
    }
}

}  // namespace
}  // namespace orvak::menus
