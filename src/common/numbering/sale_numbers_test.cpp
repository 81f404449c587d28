/*
 * Checks the shared counter and the fiscal number rules against a test shop, reading the tables
 * back after each call. The counter cases set the last number by hand and expect the next one, or
 * the overflow at the end of the range.
 */
#include "common/numbering/sale_numbers.h"

#include <future>

#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace filial = data::filial;
namespace notasaid = data::notasaid;
using SaleNumbers = support::ShopTest;

TEST_F(SaleNumbers, ContinueTheSharedSequencePastThoseInUse) {
    EXPECT_EQ(takeSaleNumber(station).value(), "0100001");

    // The counter was left at 23 by terminal 02, and terminal 01 already has 24 and 25, so 26 is
    // the first free number.
    shop.set(filial::table, filial::ultnota, "0200023");
    shop.add(notasaid::table, "nota\n0100024\n0100025");
    EXPECT_EQ(takeSaleNumber(station).value(), "0100026");
    EXPECT_EQ(station.filial()[filial::ultnota], "0100026");
}

TEST_F(SaleNumbers, AreNeverGivenTwiceEvenToTerminalsOfOneNumber) {
    constexpr std::size_t each = 100;
    const auto take = [&] {
        std::set<std::string> numbers;
        for (std::size_t turn = 0; turn < each; ++turn) numbers.insert(takeSaleNumber(station).value());
        return numbers;
    };
    // Both threads use the same station and so the same prefix; one number given twice would leave
    // the merged set below 200.
    auto other = std::async(std::launch::async, take);
    auto numbers = take();
    numbers.merge(other.get());
    EXPECT_EQ(numbers.size(), 2 * each);
}

TEST_F(SaleNumbers, StopShortOfThePlaceholder) {
    shop.set(filial::table, filial::ultnota, "0199998");
    cashier.start([&] { static_cast<void>(takeSaleNumberOrTell(station)); });
    cashier.expectMessage("Sistema com problema em numeração de nota favor contactar suporte tecnico");
    EXPECT_TRUE(cashier.exitCode());
    EXPECT_EQ(station.filial()[filial::ultnota], "0199998");
    EXPECT_EQ(placeholderSaleNumber(station), "0199999");
}

TEST_F(SaleNumbers, AFiscalNumberIsTakenFromAnotherSaleUnlessItHasATitle) {
    const tables::Row sale = shop.header(shop.sale());
    // The first sale is of kind S and has no title, so it gives its number up. The second is of
    // kind C and its title points back to it, so it keeps its number.
    shop.add(notasaid::table, "nota|nf_fiscal|tipo\n0200001|0000077|S\n0200002|0000078|C");
    shop.add(data::receber::table, "numero|pedido\n0000078/01|0200002");

    EXPECT_TRUE(claimFiscalNumber(station, sale, "0000077"));
    EXPECT_TRUE(claimFiscalNumber(station, shop.header("0200002"), "0000078"));
    EXPECT_EQ(claimFiscalNumber(station, sale, "0000078").error().message(),
              " Nota fiscal Ja\u00A0 existe no pedido:0200002 Data:10/03/2026 Cliente:0000000; Verifique na ficha do "
              "cliente com <F9>.");
    // The claiming sale's own field is still empty: a claim only answers whether the number may be
    // used.
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nf_fiscal), testing::ElementsAre("", "", "0000078"));
}

}  // namespace
}  // namespace orvak::common
