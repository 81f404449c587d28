/*
 * Holds the fixture's store against three made-up transmissions and matches the exact lines
 * answered, in their order.
 */
#include "year/store_exchange.h"

#include <gmock/gmock.h>

#include "support/shop/shop.h"

namespace orvak::year {
namespace {

using testing::ElementsAre;

class Reception : public support::ShopTest {};

TEST_F(Reception, TheStoreIsHeldToThePricesAndCustomersThatTheHeadOfficeSent) {
    // The store does not hold 9999, which passes without a line because 1001 matches.
    const Transmitted agreed{.prices = {{"1001", Decimal{10}}, {"9999", Decimal{5}}}, .customers = {"0100001"}};
    EXPECT_THAT(transmissionFaults(station, agreed, "store1"), ElementsAre());

    const Transmitted raised{.prices = {{"1001", Decimal{11}}}, .customers = {"0100001", "0100099"}};
    EXPECT_THAT(
        transmissionFaults(station, raised, "store1"),
        ElementsAre("store1 sells 1001 at 10.00, the head office at 11.00", "store1 lacks the customer 0100099"));

    // No sent product matches here, and the empty customer set adds no line.
    const Transmitted unknown{.prices = {{"9999", Decimal{5}}}};
    EXPECT_THAT(transmissionFaults(station, unknown, "store1"),
                ElementsAre("store1 holds none of the head office's products"));
}

}  // namespace
}  // namespace orvak::year
