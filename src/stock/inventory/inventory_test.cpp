/*
 * Checks the inventory from its rows to its outputs, against a small shop whose products each
 * exercise one filter. The early tests call inventoryLines and updateAverageCosts directly and
 * compare the results with balances and costs worked out from entries and issues. The later ones
 * check the paged text and then drive the screen through its outputs. The fixture empties the
 * product, entry and issue tables first, so the expected lists hold nothing but the rows added
 * here.
 */
#include "stock/inventory/inventory.h"

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/lote.h"
#include "data/tables/saida.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "stock/inventory/average_cost.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;
using testing::ElementsAre;
using testing::HasSubstr;

class Inventory : public support::ShopTest {
protected:
    Inventory() {
        shop.empty(estoque::table);
        shop.empty(entra::table);
        shop.empty(saida::table);
        shop.add(estoque::table, format("emp|codigo|desc|grupo|tipo|quant|compra|medio\n"
                                        "{0}|120|CANETA|01|L|5|2|7\n{0}|100|LAPIS|010|L|0|1|7\n"
                                        "{0}|129|BORRACHA|01|I|3|1|7\n{0}|200|{1}|02|M|-2|3|7\n99|101|OUTRA|01|L|9|1|7",
                                        station.emp(), std::string(50, 'X')));
        shop.add(grupo::table, "numero|desc\n01|ESCRITORIO");
    }

    // Keeps the order of the lines, so that ElementsAre checks the sorting as well as the
    // filtering.
    std::vector<std::string> listed(const InventoryChoice& choice) {
        std::vector<std::string> codes;
        for (const InventoryLine& line : inventoryLines(station, choice)) codes.push_back(line.codigo);
        return codes;
    }
};

TEST_F(Inventory, ListsTheCompanysProductsAsTheChoiceFilters) {
    // An empty choice sorts by code and keeps zero balances: 100 is listed with a balance of 0.
    EXPECT_THAT(listed({}), ElementsAre("100", "120", "200"));
    EXPECT_THAT(listed({.order = InventoryOrder::description}), ElementsAre("120", "100", "200"));
    EXPECT_THAT(listed({.withZeroBalances = false}), ElementsAre("120", "200"));
    EXPECT_THAT(listed({.group = "01"}), ElementsAre("120")) << "010 is another group";
    EXPECT_THAT(listed({.excludedGroup = "01"}), ElementsAre("100", "200"));
    EXPECT_THAT(listed({.group = "01", .excludedGroup = "01"}), ElementsAre());
    // The negative filter prevails over the request for zero balances, so 100 drops out.
    EXPECT_THAT(listed({.withZeroBalances = true, .onlyNegative = true}), ElementsAre("200"));
    EXPECT_THAT(listed({.firstCode = "12"}), ElementsAre("120", "200")) << "no end to the range";
    // Codes compare as text, and the end of the range takes in longer codes that begin with it:
    // 120 is within "12".
    EXPECT_THAT(listed({.firstCode = "10", .lastCode = "12"}), ElementsAre("100", "120"));
    EXPECT_THAT(listed({.lastCode = "100"}), ElementsAre("100", "120", "200")) << "no range without a start";

    const std::vector<InventoryLine> lines = inventoryLines(station, {});
    EXPECT_EQ(lines[1].groupName, "ESCRITORIO");
    EXPECT_EQ(lines[0].groupName, "");
    EXPECT_EQ(lines[2].desc, std::string(42, 'X'));
    EXPECT_EQ(lines[1].compra, 2);
    // Under this profile the cost shown is medio instead of compra: 7 rather than 1 for product
    // 100.
    shop.profile(84);
    EXPECT_EQ(inventoryLines(station, {}).front().compra, 7);
}

// Balances at a date are rebuilt from the movements up to it, not taken from quant. For 120 that
// is 10 entered, less 3 issued, plus 1 for the D row, which makes 8; the entry of February and the
// issue of March fall outside. Product 200 has no movement and gets 0, though its live balance is
// -2.
TEST_F(Inventory, AtADateLeavesTheLiveBalances) {
    shop.add(entra::table, format("emp|codigo|quant_e|dataen|compra|n_fiscal\n{0}|120|10|20260105|4|000001\n"
                                  "{0}|120|4|20260210|9|000002\n{0}|100|1|20260101|0|ENTRA",
                                  station.emp()));
    shop.add(saida::table, format("emp|codigo|tipo_c_d|quantidade|datal\n{0}|120|*|3|20260108\n"
                                  "{0}|120|D|1|20260109\n{0}|120|C|6|20260301",
                                  station.emp()));

    const std::vector<InventoryLine> lines = inventoryLines(station, {.upTo = Date{2026, 1, 31}});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].quant, 1);
    EXPECT_EQ(lines[1].quant, 8);
    EXPECT_EQ(lines[1].compra, 4) << "the cost of the last entry up to the date";
    EXPECT_EQ(lines[2].quant, 0);
    // Both columns still hold the fixture's values, in the order the rows were added, so the
    // calculation wrote nothing back.
    EXPECT_THAT(shop.column(estoque::table, estoque::quant), ElementsAre(5, 0, 3, -2, 9));
    EXPECT_THAT(shop.column(estoque::table, estoque::compra), ElementsAre(2, 1, 1, 3, 1));
}

// For 120 both companies count: (10 × 2 + 30 × 3) / 40 = 2.75. For 100 the IPI is added once to
// the line, not per unit: (10 × 2 + 1) / 10 = 2.10, with the ENTRA row and the April purchase left
// out. A purchase at cost 0 gives 0.
TEST_F(Inventory, AverageCostsCountEachLinesIpiOnceAndOnlyPurchases) {
    shop.add(entra::table,
             "emp|codigo|quant_e|compra|totalipi|n_fiscal|dataen\n"
             "00|120|10|2|0|000001|20260101\n99|120|30|3|0|000002|20260101\n"
             "00|100|10|2|1|000003|20260101\n00|100|10|9|0|ENTRA|20260101\n"
             "00|100|10|9|0|000004|20260401\n00|200|5|0|0|000005|20260101");
    updateAverageCosts(station, Date{2026, 3, 31});
    EXPECT_THAT(shop.column(estoque::table, estoque::prsug), ElementsAre("2.75"_d, "2.10"_d, 0, 0, 0));
    // Without a date the April purchase joins in: (20 + 1 + 90) / 20 = 5.55. ENTRA still does not
    // count.
    updateAverageCosts(station, {});
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "100")[estoque::prsug], "5.55"_d);
}

TEST_F(Inventory, TheTextInventoryHas53ProductsAPage) {
    // One line more than a page holds, which forces a second page and a single form feed. The
    // totals are 54 × 2 = 108 pieces and 108 × 1.5 = 162.
    std::vector<InventoryLine> lines(54, InventoryLine{.codigo = "1", .desc = "A", .quant = 2, .compra = "1.5"_d});
    const std::string text = textInventory(station, {.reference = "MARCO"}, lines);
    EXPECT_THAT(text, HasSubstr("PAGINA: 0001"));
    EXPECT_THAT(text, HasSubstr("\x0C\r\n\x0F" + spaces(35) + " INVENTARIO FISICO E FINANCEIRO"));
    EXPECT_THAT(text, HasSubstr("PAGINA: 0002"));
    EXPECT_THAT(text, HasSubstr("Data de Emissao:10/03/26" + spaces(20) + "Referente a:MARCO"));
    EXPECT_THAT(text, HasSubstr("\r\n1" + spaces(16) + "A" + spaces(52) + "      2,000      1,500      3,000"));
    EXPECT_THAT(text, HasSubstr(spaces(62) + "Total ->       108,000" + spaces(10) + "       162,000\x12"));
    EXPECT_EQ(std::ranges::count(text, '\x0C'), 1);

    // The pieces now add up to 53 × 2 - 200 = -94, and a negative total is not printed.
    lines.front().quant = -200;
    EXPECT_THAT(textInventory(station, {}, lines), testing::Not(HasSubstr("Total ->")));
}

TEST_F(Inventory, TheScreenSendsTheListWhereItIsAsked) {
    cashier.start([&] { showStockReports(station); }).expectScreen("contaest");
    cashier.click("Gerar Relatório").expectText("CANETA").press(Key::escape).expectFinished();

    cashier.start([&] { showStockReports(station); }).fill("enviop", "H").click("Gerar Relatório").expectFinished();
    EXPECT_THAT(shop.files().read(station.folders().company / "html.htm"), HasSubstr("CANETA"));

    // This output asks before printing. The file is written in Windows-1252, so it is decoded
    // before the search.
    cashier.start([&] { showStockReports(station); }).fill("enviop", "W").click("Gerar Relatório");
    cashier.expectMessageWith("Imprimi Inventario ?").answer(Answer::yes).expectFinished();
    EXPECT_THAT(fromWindows1252(shop.files().read(station.folders().company / "inventa.txt")), HasSubstr("CANETA"));
    ASSERT_EQ(shop.shell.printerJobs.size(), 1);

    // Lot mode reads lote, which needs rows of its own. The check is that L1 appears; it says
    // nothing about the empty L0.
    shop.add(lote::table, "codigo|lote|desc|quantidade\n120|L1|CANETA|4\n120|L0|CANETA|0");
    cashier.start([&] { showStockReports(station); }).fill("vlote", "S").click("Gerar Relatório");
    cashier.expectText("L1").press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::stock
