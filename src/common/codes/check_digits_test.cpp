#include "common/codes/check_digits.h"

#include <gtest/gtest.h>

namespace orvak::common {
namespace {

TEST(CheckDigits, OfACnpj) {
    for (const char* valid : {"11.222.333/0001-81", "11222333000181", "00000000000000", "99888777000100"}) {
        EXPECT_TRUE(isValidCnpj(valid)) << valid;
    }
    for (const char* wrong :
         {"11222333000182", "11222333000171", "11222333000181  ", "1122233300018", "1122233300019981"}) {
        EXPECT_FALSE(isValidCnpj(wrong)) << wrong;
    }
}

TEST(CheckDigits, OfACpf) {
    for (const char* valid : {"52998224725", "12345678909", "00000000000"}) EXPECT_TRUE(isValidCpf(valid)) << valid;
    for (const char* wrong : {"52998224726", "52998224735", "5299822472"}) EXPECT_FALSE(isValidCpf(wrong)) << wrong;
}

TEST(CheckDigits, OfAShortNumber) {
    EXPECT_EQ(shortCheckDigit(0), 0);
    EXPECT_EQ(shortCheckDigit(1234), 3);
    EXPECT_EQ(shortCheckDigit(6), 0);  // The remainder is 10.
}

TEST(CheckDigits, OfABarcodeCountFromTheLeft) {
    EXPECT_EQ(withBarcodeCheckDigit("789100031550"), "7891000315507");
    EXPECT_EQ(withBarcodeCheckDigit("7891000315509"), "7891000315507");
    EXPECT_EQ(withBarcodeCheckDigit("123"), "1230");
    EXPECT_EQ(withBarcodeCheckDigit(""), "");
}

}  // namespace
}  // namespace orvak::common
