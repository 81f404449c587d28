/*
 * Checks how numbers and texts are laid into pictures, comparing whole strings so that padding,
 * signs and literals count too.
 */
#include "platform/base/picture.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

TEST(Picture, ShowsNumbersTheBrazilianWay) {
    struct Case {
        Decimal value;
        const char* picture;
        const char* shown;
    };
    // 999.995 rounds to 1000.00 before it is laid out, so it needs a fourth whole place. With
    // ".99", 0.25 drops its zero, whereas 12.5 gains two places.
    const Case cases[] = {
        {"1234.5"_d, "999,999.99", "  1.234,50"},
        {"0.005"_d, "999,999.99", "      0,01"},
        {-123, "999,999.99", "   -123,00"},
        {-1234, "99,999", "-1.234"},
        // Too wide for the picture: the figure is shown whole, and the text grows.
        {"999.995"_d, "999.99", "1000,00"},
        {-100, "999", "-100"},
        {1'500'000, "999,999.99", "1.500.000,00"},
        {"-9999999.99"_d, "9,999,999.99", "-9.999.999,99"},
        {-150000, "999999", "-150000"},
        {"12.5"_d, ".99", "12,50"},
        {"0.25"_d, ".99", ",25"},
        {"12.5"_d, "R$ 9,999.99 %", "R$    12,50 %"},
        {4, "99999.", "    4,"},
        {7, "N. 999", "N.   7"},
    };
    for (const auto& [value, picture, shown] : cases) EXPECT_EQ(formatNumber(value, picture), shown) << picture;

    // The added places go between the literals, which keep their text on both sides.
    EXPECT_EQ(formatNumber(12345, "R$ 9,999 %"), "R$ 12.345 %");
    EXPECT_FALSE(fitsPicture(1'500'000, "999,999.99"));
    EXPECT_TRUE(fitsPicture("999999.99"_d, "999,999.99"));

    EXPECT_EQ(formatAmount("-1234567.891"_d), "-1.234.567,89");
    EXPECT_EQ(formatFixed("1234.5"_d, 8, 2), " 1234,50");
    EXPECT_EQ(formatFixed("-1.5"_d, 6, 2), " -1,50");
    EXPECT_EQ(formatFixed(1234, 3), "1234");
    EXPECT_EQ(formatFixed("1234.5"_d, 6, 2), "1234,50");
}

TEST(Picture, LaysTextBetweenLiterals) {
    EXPECT_EQ(formatText("11222333000181", "99.999.999/9999-99"), "11.222.333/0001-81");
    // "ç" is two bytes but fills one place, and the digits' places after the text's end turn
    // blank.
    EXPECT_EQ(formatText("çb1", "!!!-99"), "ÇB1-  ");
}

}  // namespace
}  // namespace orvak
