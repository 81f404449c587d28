/*
 * Checks that the screen does nothing without the other store's table, then the joined list and
 * its preview.
 */
#include "reports/other_store_stock.h"

#include "data/tables/estoque.h"
#include "data/tables/outroest.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using OtherStoreStock = support::ShopTest;

TEST_F(OtherStoreStock, ListsEachReferenceOfEitherStoreOnce) {
    station.file(data::outroest::table).remove().orThrow();
    cashier.start([&] { showStockBesideOtherStore(station); }).expectFinished();

    shop.empty(data::estoque::table);
    shop.add(data::estoque::table, "codesp|desc|quant|quant_a\nC|CALCA|1|9\nB|BLUSA P|2|1\nB|BLUSA M|3|1");
    station.file(data::outroest::table).create();
    shop.add(data::outroest::table, "codesp|desc|quant|quant_a\nB|BLUSA|50|7\nB|BLUSA|50|8\nA|ANEL|50|4");

    // B sums 2 and 3 here and takes 7 from the first of its two other rows; C has no other row and
    // falls back on its own 9. The 20,000 in the preview is 4 + 7 + 9.
    const std::vector<StockBesideOther> expected{{"A", "ANEL", 0, 4}, {"B", "BLUSA P", 5, 7}, {"C", "CALCA", 1, 9}};
    EXPECT_EQ(stockBesideOtherStore(station), expected);
    cashier.start([&] { showStockBesideOtherStore(station); }).expectText("BLUSA P").expectText("20,000");
}

}  // namespace
}  // namespace orvak::reports
