/*
 * Runs the production order against a small catalogue: two products, their bills of materials and
 * one registered raw material. One test reads the order's text line by line. The other follows an
 * order into its text file, its PDF and the document opened. The bill quantities set here decide
 * the totals that the first test expects.
 */
#include "printing/production/production_order.h"

#include <gmock/gmock.h>

#include "data/tables/composi.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::printing {
namespace {

using testing::ElementsAre;

class ProductionOrder : public support::ShopTest {
protected:
    ProductionOrder() {
        shop.product("9001", {.desc = "MESA DE JANTAR", .emb = "UN"});
        shop.product("9002", {.desc = "CADEIRA", .emb = "UN"});
        shop.product("8001", {.desc = "TABUA", .emb = "M2"});
        // 8002 stands in a bill but is no registered product, and the bill of 9001 names it before
        // 8001.
        shop.add(
            data::composi::table,
            "codigo|cod_baixa|quant|desc\n9001|8002|4|PARAFUSO\n9001|8001|0.4|TABUA DE PINHO\n9002|8001|0.2|TABUA");
    }

    std::vector<std::string> lines(const std::vector<OrderLine>& order) {
        std::vector<std::string> shown;
        for (const std::string& line : splitLines(productionOrderText(station, order)))
            shown.push_back(trimRight(line));
        return shown;
    }
};

TEST_F(ProductionOrder, EachRunOfAProductIsFollowedByItsRawMaterials) {
    const auto shown = lines({{"0000123", "9001", Decimal::parse("2.5").value()},
                              {"0000123", "9002", 0},
                              {"0000123", "9001", 1},
                              {"0000123", "7777", 1}});
    // The heading's bare line feed and the first line's own line break leave a blank line.
    ASSERT_EQ(shown.size(), 10U);
    EXPECT_EQ(shown[0], "Pedido de Producao No 0000123 Data:" + station.day().toString());
    EXPECT_EQ(shown[1], "");
    EXPECT_THAT(shown[2], testing::MatchesRegex("Produto -> 9001 +MESA DE JANTAR +UN    2,500"));
    // 2.5 tables at 0.4 and at 4 each call for 1 and 10. The description is the bill's, the unit
    // the product's, and the materials come out by code.
    EXPECT_THAT(shown[3], testing::MatchesRegex("Materia Prima ->8001 +TABUA DE PINHO +M2    1,000"));
    EXPECT_THAT(shown[4], testing::MatchesRegex("Materia Prima ->8002 +PARAFUSO +   10,000"));
    // A run that totals zero has no Produto line, yet its raw material is still listed.
    EXPECT_THAT(shown[5], testing::MatchesRegex("Materia Prima ->8001 +TABUA +M2    0,000")) << "a product of none";
    // 9001 after another product opens a run of its own, not added to the first.
    EXPECT_THAT(shown[6], testing::StartsWith("Produto -> 9001"));
    EXPECT_THAT(shown[9], testing::MatchesRegex("Produto -> +    1,000")) << "a product that is not registered";
}

TEST_F(ProductionOrder, IsWrittenAsTextAndPdfAndOpened) {
    printProductionOrder(station, {{"0000123", "9001", 1}}).orThrow();
    EXPECT_TRUE(shop.files().isFile(station.folders().company / "P0000123.txt"));
    EXPECT_THAT(shop.files().read(station.folders().company / "P0000123.pdf"), testing::StartsWith("%PDF"));
    EXPECT_THAT(shop.shell.documents, ElementsAre(station.folders().company / "P0000123.pdf"));
}

}  // namespace
}  // namespace orvak::printing
