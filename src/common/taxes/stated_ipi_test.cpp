/*
 * Checks the tax codes with and without their origin digit, then the amount taken from a line.
 */
#include "common/taxes/stated_ipi.h"

#include <gtest/gtest.h>

#include "data/tables/saida.h"

namespace orvak::common {
namespace {

TEST(StatedIpi, OnlyTheCodesWhoseGroupHoldsIpiStateIt) {
    const std::pair<const char*, bool> codes[]{
        {"201", true},  {"202", true},  {"203", true},  {"900", true},  {"000", true},  {"010", true},
        {"020", true},  {"00", true},   {"10", true},   {"101", false}, {"102", false}, {"400", false},
        {"500", false}, {"040", false}, {"060", false}, {"", false},    {"090", false},
    };
    // The code is streamed so that a failing row names itself.
    for (const auto& [code, states] : codes) EXPECT_EQ(statesIpi(code), states) << code;

    tables::Row line{data::saida::table};
    // The tax stays at 3.75 in both checks, so the change of code alone turns the result from zero
    // to the amount.
    line.set(data::saida::st, "101").set(data::saida::totalipi, "3.75"_d);
    EXPECT_EQ(statedIpiOf(line), 0);
    line.set(data::saida::st, "900");
    EXPECT_EQ(statedIpiOf(line), "3.75"_d);
}

}  // namespace
}  // namespace orvak::common
