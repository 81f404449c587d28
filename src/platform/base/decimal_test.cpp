/*
 * Checks decimal arithmetic against exact literals: sums and products that binary floating point
 * would miss, rounding beside truncation, what the text readers take and refuse, and the
 * operations that must throw. The last test compares products and quotients with 64-bit integer
 * arithmetic on pseudo-random operands.
 */
#include "platform/base/decimal.h"

#include <random>

#include <gtest/gtest.h>

#include "platform/base/error.h"

namespace orvak {
namespace {

TEST(Decimal, IsExactWhereFloatingPointIsNot) {
    EXPECT_EQ("0.1"_d + "0.2"_d, "0.3"_d);
    EXPECT_EQ("1.005"_d.rounded(2), "1.01"_d);
    EXPECT_EQ("2.675"_d * "1000.0001"_d, "2675.0002675"_d);
    EXPECT_EQ("-1.5"_d * "-2.5"_d, "3.75"_d);
    // Two thirds has no end, so the quotient stops at 18 decimals, the last one rounded up from 6
    // to 7.
    EXPECT_EQ((Decimal{2} / 3).toString(), "0.666666666666666667");
    EXPECT_EQ(Decimal{-1} / 8, "-0.125"_d);
    EXPECT_EQ(percentOf("199.90"_d, "17.5"_d), "34.9825"_d);
}

TEST(Decimal, RoundsHalfAwayFromZeroAndCutsTowardsIt) {
    struct Case {
        Decimal value;
        const char* shown;
        Decimal cut;
    };
    // -0.004 rounds to zero and must then lose its minus sign: "0.00", not "-0.00".
    for (const auto& [value, shown, cut] : {Case{"2.345"_d, "2.35", "2.34"_d}, Case{"-2.345"_d, "-2.35", "-2.34"_d},
                                            Case{"-0.004"_d, "0.00", 0}, Case{"0.995"_d, "1.00", "0.99"_d}}) {
        EXPECT_EQ(value.toString(2), shown);
        EXPECT_EQ(value.rounded(2), Decimal::parse(shown));
        EXPECT_EQ(value.truncated(2), cut);
    }
}

TEST(Decimal, ReadsOnlyNumbers) {
    EXPECT_EQ(Decimal::parse("  -12.50 "), "-12.5"_d);
    EXPECT_EQ(Decimal::parse(".5"), "0.5"_d);
    EXPECT_EQ(Decimal::parse("99999999999999999999")->toString(), "99999999999999999999");
    EXPECT_EQ(Decimal::parseLocal("1.234,5"), "1234.5"_d);
    EXPECT_EQ(Decimal::parseLocal(" -1.500 "), -1500);
    EXPECT_EQ(Decimal::parseLocal("1.500.000,00"), 1'500'000);
    // In local notation the point only groups thousands, so three digits must follow it: "1.500"
    // is 1500, while "2.75" is refused rather than guessed at.
    for (const char* text : {"2.75", "1.50.0", "1234.5", ".500", "1.500,0.5", "1.2345"}) {
        EXPECT_EQ(Decimal::parseLocal(text), std::nullopt) << text << " would read as a smaller number";
    }
    // The last entry has one digit more than the twenty nines read above.
    for (const char* text : {"", " ", "-", ".", "1,5", "1 2", "1e3", "***", "100000000000000000000"}) {
        EXPECT_EQ(Decimal::parse(text), std::nullopt) << text;
    }
    // Whatever follows the number is ignored, and a text that starts with none gives 0 instead of
    // nothing.
    EXPECT_EQ(Decimal::leading(" 0012/A"), 12);
    EXPECT_EQ(Decimal::leading("12,5kg"), "12.5"_d);
    EXPECT_EQ(Decimal::leading("ACERTO"), 0);
}

TEST(Decimal, ThrowsRatherThanGiveAWrongValue) {
    const Decimal huge = *Decimal::parse("99999999999999999999");
    EXPECT_THROW(huge + huge, Error);
    EXPECT_THROW(huge * 2, Error);
    EXPECT_THROW(huge / "0.1"_d, Error);
    EXPECT_THROW(Decimal{1} / 0, Error);
    EXPECT_THROW(static_cast<void>(Decimal{3'000'000'000}.toInt()), Error);
}

TEST(Decimal, AgreesWithIntegerArithmetic) {
    // The fixed seed gives the same operands on every run, so a failure can be repeated.
    std::mt19937_64 random{1};
    std::uniform_int_distribution<std::int64_t> digits{-2'000'000'000, 2'000'000'000};
    for (int round = 0; round < 10'000; ++round) {
        const std::int64_t one = digits(random);
        // Setting the lowest bit makes the number odd and therefore never zero, since it is a
        // divisor below.
        const std::int64_t other = digits(random) | 1;
        const Decimal product = Decimal::scaled(one, 4) * Decimal::scaled(other, 6);
        // Decimals add up in a product, 4 + 6 = 10: 0.0003 * 0.000005 is 15 with ten decimals. The
        // integer product stays near 4e18 at most, within 64 bits.
        ASSERT_EQ(product, Decimal::scaled(one * other, 10));
        ASSERT_EQ(product / Decimal::scaled(other, 6), Decimal::scaled(one, 4));
    }
}

}  // namespace
}  // namespace orvak
