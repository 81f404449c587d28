#include "soak/inspection.h"

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::soak {
namespace {

/// 1001 bought, sold and taken back; 1002 stocked and never moved.
class Balances : public support::ShopTest {
protected:
    Balances() {
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table, "emp|codigo|quant\n00|1001|8\n00|1002|0");
        shop.empty(data::entra::table);
        shop.add(data::entra::table, "emp|codigo|quant_e\n00|1001|10");
        shop.empty(data::saida::table);
        shop.add(data::saida::table, "emp|codigo|tipo_c_d|quantidade\n00|1001|C|3\n00|1001|D|1\n00|1001|O|5");
    }
};

TEST_F(Balances, EachStockRowHoldsWhatItsMovementsMake) {
    EXPECT_TRUE(balanceFaults(station).empty());
}

TEST_F(Balances, AMovementOfAProductWithoutAStockRowIsAFault) {
    shop.add(data::saida::table, "emp|codigo|tipo_c_d|quantidade\n00|1009|C|2\n00|1008|E|0");
    EXPECT_EQ(balanceFaults(station),
              (std::vector<std::string>{"the product 1008 moved to a balance of 0, but has no stock row",
                                        "the product 1009 moved to a balance of -2, but has no stock row"}));
}

TEST_F(Balances, ABalanceApartFromItsMovementsOrASecondStockRowIsAFault) {
    shop.set(data::estoque::table, data::estoque::byCodigo, {"1002"}, data::estoque::quant, Decimal{4});
    shop.add(data::estoque::table, "emp|codigo|quant\n00|1001|8");
    EXPECT_EQ(balanceFaults(station), (std::vector<std::string>{"the balance of 1002 is 4, but its movements make 0",
                                                                "the product 1001 has more than one stock row"}));
}

}  // namespace
}  // namespace orvak::soak
