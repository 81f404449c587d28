/*
 * Checks priceFaults directly on a small product table, with a hand-made map of raised prices in
 * place of a run of the price screen.
 */
#include "year/head_office.h"

#include "data/tables/estoque.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

/// Two products of the reference 5001 whose price went up to 60,50, and a product of no reference.
class PriceRise : public support::ShopTest {
protected:
    PriceRise() {
        shop.empty(data::estoque::table);
        // Product 1001 has an empty codesp, which the map does not hold, so its price of 10 is
        // passed over.
        shop.add(data::estoque::table,
                 "codigo|codesp|tipo|venda\n500102VM|5001|L|60.50\n5001P VM|5001|L|60.50\n1001||L|10");
    }

    const std::map<std::string, Decimal> raised{{"5001", Decimal::parse("60.50").value()}};
};

TEST_F(PriceRise, EachProductOfARaisedReferenceSellsAtItsNewPrice) {
    EXPECT_EQ(priceFaults(station, raised), std::vector<std::string>{});
}

TEST_F(PriceRise, AProductLeftAtItsOldPriceOrNoRiseAtAllIsAFault) {
    shop.add(data::estoque::table, "codigo|codesp|tipo|venda\n5001M VM|5001|L|55");
    EXPECT_EQ(priceFaults(station, raised),
              std::vector<std::string>{"the head office sells 5001M VM at 55.00, not at the new 60.50"});
    // With an empty map no product can match, so the one fault is that nothing was raised, even
    // though 5001M VM still sells at 55.
    EXPECT_EQ(priceFaults(station, {}),
              std::vector<std::string>{"the head office raised no price, so the stores have no change to receive"});
}

}  // namespace
}  // namespace orvak::year
