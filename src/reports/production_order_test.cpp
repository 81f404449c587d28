/*
 * Compares the cutting sheet with a sample kept on disk and drives the `ordpro` screen by typed
 * keys. The fixture is built anew for each test, so one test may empty the grade or change `march`
 * without touching another.
 */
#include "reports/production_order.h"

#include <fstream>
#include <sstream>

#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/grade.h"
#include "platform/base/encoding.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;

/// Production order 000321: one reference in a colour and in none, from two customer orders.
class ProductionOrder : public support::ShopTest {
protected:
    ProductionOrder() {
        // 00001 is the reference of order 000321; 00002 and 00003 belong to orders 000999 and
        // 000555.
        shop.add(data::familia::table,
                 "codigo|desc\n00001|CAMISA POLO MANGA CURTA LISTRADA\n00002|BERMUDA\n00003|SAIA");
        shop.empty(data::grade::table);
        shop.add(data::grade::table, "tam1|tam2|tam3\nP|M|G");
        shop.empty(data::envio::table);
        shop.add(data::envio::table,
                 "lote|ordem|ref|cor|data|tam1|tam2|tam3|qtd1|qtd2|qtd3|qtd12\n"
                 "000008|000321|00001|01|20260306|P|||1|0|0|0\n"
                 "000007|000321|00001|01|20260305|P|M|G|2|3|0|9\n"
                 "000007|000321|00001||20260305|P|M|G|0|0|4|0\n"
                 "000009|000999|00002|01|20260305|P|M|G|5|5|5|0\n"
                 "000010|000555|00003|01|20260305|2|4|6|1|2|3|0");
    }

    ProductionOrderFilters march{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 31}, .order = "000321"};

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        // Read in binary, so that line ends and control bytes reach the comparison as they are
        // stored.
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was laid out by hand from the page of the order: never overwrite it with the program's output.
TEST_F(ProductionOrder, PrintsTheCuttingSheetByteForByteAndStoresTheMissingColour) {
    EXPECT_EQ(productionOrderText(station, march), expected("production_order.txt"));
    // Looks at the table and not at the text: the third row was added without a colour and holds
    // "SO" after the run.
    EXPECT_EQ(shop.column(data::envio::table, data::envio::cor),
              (std::vector<std::string>{"01", "01", "SO", "01", "01"}));
    // With neither a production order nor customer orders no line is selected, and just the
    // closing bytes are left.
    EXPECT_EQ(productionOrderText(station, {.first = march.first, .last = march.last}), "\r\n\x1b@");
    // The customer orders alone are enough to select: 00002 is the reference of lote 000009.
    EXPECT_THAT(productionOrderText(station, {.first = march.first, .last = march.last, .orders = "0000099"}),
                HasSubstr("| 00002|"));
}

TEST_F(ProductionOrder, WithoutAGradeEachSizeFindsItsColumnByItsLabel) {
    // The fixture has filled the grade, so it must be emptied before the sheet is made.
    shop.empty(data::grade::table);
    const std::string text = productionOrderText(station, march);
    EXPECT_THAT(text, HasSubstr("|  EG   |"));
    // Letters that fit no rule of the first sizes take no column; numbers go to theirs.
    EXPECT_THAT(text, HasSubstr("|P |  01 |                           |"));
    march.order = "000555";
    // Order 000555 has 1, 2 and 3 of the sizes 2, 4 and 6, which land in the first three columns.
    EXPECT_THAT(productionOrderText(station, march), HasSubstr("|2 |  01 |    1  |   2 |    3 |"));
}

TEST_F(ProductionOrder, AnUnknownOrderKeepsTheFocus) {
    // No row of the fixture has order 12345, so the run ends in a message, and the screen stays
    // open until Esc.
    cashier.start([&] { showProductionOrder(station); }).expectScreen("ordpro").enter().enter().enter("12345");
    cashier.enter().enter().expectMessage("Ordem de Corte nao cadastrada.").expectFocus("Pedido ");
    cashier.press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
