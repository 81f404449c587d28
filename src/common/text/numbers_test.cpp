/*
 * Fixes how numbers are filled, read out of formatted text, stored and shown. The third test ties
 * the functions for stored and typed numbers together by round trips, so a change to one of them
 * has to fit the others.
 */
#include "common/text/numbers.h"

#include <gtest/gtest.h>

namespace orvak::common {
namespace {

TEST(Numbers, FillWithZerosOnEitherSide) {
    EXPECT_EQ(strzero(7, 5), "00007");
    EXPECT_EQ(strzero(0, 4), "0000");
    // Rounding comes before filling: 12.5 becomes 13, then "013".
    EXPECT_EQ(strzero("12.5"_d, 3), "013");
    EXPECT_EQ(strzero(-7, 4), "-007");
    EXPECT_EQ(strzero(12345, 3), "12345");
    EXPECT_EQ(strzero1(45, 4), "4500");
}

TEST(Numbers, AreReadOutOfFormattedText) {
    EXPECT_EQ(valueOfDigits("11.222.333/0001-81"), 11222333000181);
    EXPECT_EQ(valueOfDigits(""), 0);
    // The ten digits get two zeros in front; brackets, blank and hyphen are dropped.
    EXPECT_EQ(zeroFilledDigits("(27) 3333-0000", 12), "002733330000");
    EXPECT_EQ(zeroFilledDigits("000123", 4), "0123");
    EXPECT_EQ(zeroFilledDigits("", 3), "000");
}

TEST(Numbers, AStoredTextIsReadAsItWasWrittenAndATypedOneAsItWasMeant) {
    // Stored texts keep their decimal point: "1.500" written by an earlier note is one and a half.
    const std::pair<const char*, Decimal> stored[] = {
        {"1.500", "1.5"_d},
        {"12.500", "12.5"_d},
        {"2.750,50", "2750.5"_d},
        {"2750,5", "2750.5"_d},
        {"2,5", "2.5"_d},
        {"1500", 1500},
        {"1.500,000kg", 1500},
        {" 12,500 ", "12.5"_d},
        {"13.0", 13},
        {"12.5", "12.5"_d},
        {"", 0},
        {"PESADO", 0},
    };
    for (const auto& [text, number] : stored) EXPECT_EQ(numberStoredAsText(text), number) << text;
    // What is typed as Brazilians write it is stored so that it reads back as meant, and a stored text is shown so.
    const std::pair<const char*, Decimal> typed[] = {
        {"1.500", 1500}, {"2.750,50", "2750.5"_d}, {"1.500.000", 1'500'000}, {"2,5", "2.5"_d}, {"12", 12},
    };
    for (const auto& [text, number] : typed) {
        // "1.500" is stored as "1500", with no point left that could be read as a decimal one.
        EXPECT_EQ(numberStoredAsText(textOfTypedNumber(text)), number) << text;
        // The stored text must also survive being shown again: "2.750,50" is stored as "2750,50"
        // and displayed unchanged.
        EXPECT_EQ(Decimal::parseLocal(typedNumberOfText(textOfTypedNumber(text))), number) << text;
    }
    // These are stored texts, not typed ones: "1.500" is shown as "1,500", and both sides come to
    // one and a half.
    for (const char* text : {"1.500", "12.5", "2,5", "1.500,5"}) {
        EXPECT_EQ(Decimal::parseLocal(typedNumberOfText(text)), numberStoredAsText(text)) << text;
    }
    // The unit keeps this from parsing as a number, so the point stays.
    EXPECT_EQ(textOfTypedNumber("12.5kg"), "12.5kg");
}

TEST(Numbers, ShowAmountsAndMonths) {
    EXPECT_EQ(crz("-1234567.5"_d), "-1.234.567,50");
    EXPECT_EQ(monthName({2026, 3, 1}), "Marco");
    EXPECT_EQ(monthName({2026, 12, 31}), "Dezembro");
    EXPECT_EQ(monthName({}), "");
}

}  // namespace
}  // namespace orvak::common
