/*
 * Runs the conversion on the delivered table, then on a small one of its own.
 */
#include "common/text/conversion.h"

#include "data/tables/convert.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using ConversionTest = support::ShopTest;

TEST_F(ConversionTest, TheDeliveredTableLeavesPlainText) {
    EXPECT_EQ(acertaDescricao(station, "  Pão de AÇÚCAR 1/2\x01 "), "Pao de ACUCAR 1/2");
    EXPECT_EQ(acerta(station, " É "), " E ");
}

TEST_F(ConversionTest, FollowsTheCompanysOwnTable) {
    shop.empty(data::convert::table);
    shop.add(data::convert::table, "asc|cod_conver\n65|a\n65|x\n189|1/2\n63|?");
    // "A" has two rows and the first one wins, "B" has none and vanishes, and "½" is code 189.
    EXPECT_EQ(acerta(station, "AB½"), "a1/2");
}

}  // namespace
}  // namespace orvak::common
