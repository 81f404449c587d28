/*
 * Covers storing grid lines over earlier ones of the same reference, and the confirmed deletion
 * that touches both the grid and the production orders.
 */
#include "common/orders/size_grid_lines.h"

#include "data/seeds.h"
#include "data/tables/envio.h"
#include "data/tables/pedido.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace envio = data::envio;
namespace pedido = data::pedido;
using testing::ElementsAre;
using SizeGridLines = support::ShopTest;

TEST_F(SizeGridLines, AnOrderHasOneLineForEachReference) {
    const SizeGridOrder order{"0000007", "0100001", station.day(), "30 DIAS", "001"};
    // BOTA comes twice: its second line replaces the 1 with 3 in the row already stored, so the
    // column reads 3, 2 and not 1, 2, 3.
    for (const tables::Row& line : data::parseRows(pedido::table, "ref|t38\nBOTA|1\nTENIS|2\nBOTA|3")) {
        ASSERT_TRUE(storeSizeGridLine(station, order, line));
    }
    EXPECT_THAT(shop.column(pedido::table, pedido::t38), ElementsAre(3, 2));
    EXPECT_THAT(shop.column(pedido::table, pedido::codcli), testing::Each("0100001"));
}

TEST_F(SizeGridLines, DeletingALineTakesItsProductionOrderAlong) {
    shop.add(envio::table, "emp|lote|ref\n00|1|A\n00|1|B");
    // The grid is a table of its own with the same columns, so the test can tell its rows from the
    // shop's.
    tables::Table grid = station.file(envio::table).at("grade1").create();
    const auto line = grid.read(grid.append(grid.blank().set(envio::ref, "A")));
    const auto remove = [&] { deleteProductionLine(station, grid, line, "1", "A"); };

    cashier.start(remove).expectMessage("Confirma excluir registro").answer(forms::Answer::no);
    EXPECT_THAT(shop.column(envio::table, envio::ref), ElementsAre("A", "B"));
    cashier.start(remove).answer(forms::Answer::yes);
    EXPECT_THAT(shop.column(envio::table, envio::ref), ElementsAre("B"));
    // The grid's only line was deleted, yet a first row exists and is blank.
    EXPECT_EQ(grid.rows().first().value()[envio::ref], "");
}

}  // namespace
}  // namespace orvak::common
