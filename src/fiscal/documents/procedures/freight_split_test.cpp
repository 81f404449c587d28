/*
 * Runs the freight split on a sale of three equal items and compares the stored shares, covering
 * rounding both ways, a sale without value and a held item.
 */
#include "fiscal/documents/procedures/freight_split.h"

#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::documents {
namespace {

using namespace data;
using testing::ElementsAre;

class FreightSplit : public support::ShopTest {
protected:
    Result<void> split(Decimal freight, Decimal subtotal, Decimal total) {
        tables::Row header = shop.header(nota);
        header.set(notasaid::frete, freight).set(notasaid::tot_dolar, subtotal).set(notasaid::total, total);
        return splitFreight(station, header);
    }

    // Shares come back in the order of the sale, 1003, 1001, 1002, so the second one belongs to
    // the lowest code.
    std::vector<Decimal> shares() { return shop.column(saida::table, saida::frete); }

    std::string nota = shop.sale({.items = {{"1003", 1, 10}, {"1001", 1, 10}, {"1002", 1, 10}}});
};

TEST_F(FreightSplit, GivesTheOddCentToTheLowestProductCode) {
    ASSERT_TRUE(split(10, 30, 40));
    EXPECT_THAT(shares(), ElementsAre("3.33"_d, "3.34"_d, "3.33"_d));
    // With no subtotal the base is the total, 30. Three shares of 6.67 make 20.01, so 1001 gives a
    // cent back.
    ASSERT_TRUE(split(20, 0, 30));
    EXPECT_THAT(shares(), ElementsAre("6.67"_d, "6.66"_d, "6.67"_d));
    // Zero freight returns before any item is locked, so the shares of the previous split stay.
    ASSERT_TRUE(split(0, 30, 30));
    EXPECT_THAT(shares(), ElementsAre("6.67"_d, "6.66"_d, "6.67"_d));
}

TEST_F(FreightSplit, KeepsTheFreightOfASaleWithoutValue) {
    ASSERT_TRUE(split(10, 0, 0));
    EXPECT_THAT(shares(), ElementsAre(0, 10, 0));
}

TEST_F(FreightSplit, WritesNothingWhileAnItemIsHeld) {
    const auto held = shop.hold(saida::table);
    EXPECT_FALSE(split(10, 30, 30));
    EXPECT_THAT(shares(), ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace orvak::documents
