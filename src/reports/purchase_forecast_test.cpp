/*
 * Checks which products the forecast selects, their order, and the `previsao` screen. `lines`
 * reduces the table to code, stock, minimum and group name, so one comparison covers selection,
 * rounding and order.
 */
#include "reports/purchase_forecast.h"

#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace forecastLine;

class PurchaseForecast : public support::ShopTest {
protected:
    PurchaseForecast() {
        shop.empty(data::estoque::table);
        // 1002 stands exactly at its minimum and 1005 is another company's, so neither may appear.
        shop.add(data::estoque::table,
                 "emp|codigo|desc|grupo|quant|estmin|compra\n"
                 "00|1001|CAMISA|MALHA|2.6|5|20\n"
                 "00|1002|BERMUDA|JEANS|5|5|30\n"
                 "00|1003|MEIA|MALHA|-1|0|2\n"
                 "00|1004|BLUSA|MALHA|1|3|9\n"
                 "01|1005|DE OUTRA EMPRESA|MALHA|0|9|1");
        shop.empty(data::grupo::table);
        shop.add(data::grupo::table, "numero|desc\nJEANS|Jeans\nMALHA|Malharia");
    }

    std::vector<std::string> lines(const std::string& first, const std::string& last) {
        std::vector<std::string> shown;
        const WorkTable table = purchaseForecast(station, first, last);
        for (const WorkTable::Row& line : table.rows()) {
            shown.push_back(std::get<std::string>(line[code]) + " " + std::get<Decimal>(line[stock]).toString() + " " +
                            std::get<Decimal>(line[minimum]).toString() + " " + std::get<std::string>(line[groupName]));
        }
        return shown;
    }
};

TEST_F(PurchaseForecast, ListsWhatFellBelowItsMinimumByGroupAndDescription) {
    // BLUSA, CAMISA and MEIA follow the description, not the code. The stock of 1001 is 2.6 and
    // shows as 3, and -1 counts as below a minimum of 0.
    const std::vector<std::string> all{"1004 1 3 Malharia", "1001 3 5 Malharia", "1003 -1 0 Malharia"};
    EXPECT_EQ(lines("", "JEANS"), all);
    EXPECT_EQ(lines("JEANS", "MALHA"), all);
    // A first group with a blank last one is an empty range, not an open one.
    EXPECT_TRUE(lines("JEANS", "").empty());
}

TEST_F(PurchaseForecast, EnterInTheFinalGroupRunsUnlessItIsUnknown) {
    cashier.start([&] { showPurchaseForecast(station); }).expectScreen("previsao").enter("XX");
    // The unknown group must be erased before JEANS is typed.
    cashier.expectMessageWith("Grupo não cadastrado.").press(forms::Key::backspace, 2).enter("JEANS");
    cashier.enter("XX").expectMessageWith("Grupo não cadastrado.").expectScreen("previsao");
    cashier.press(forms::Key::backspace, 2).enter("MALHA").expectText("BLUSA").expectText("Malharia");
    // Closing the preview returns to the screen with the groups cleared.
    cashier.press(forms::Key::escape).expectScreen("previsao").expectValue("Grupo Inicial", "");
}

}  // namespace
}  // namespace orvak::reports
