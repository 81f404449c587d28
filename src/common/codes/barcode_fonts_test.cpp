#include "common/codes/barcode_fonts.h"

#include <gtest/gtest.h>

namespace orvak::common {
namespace {

TEST(SymbolFont, WritesCode128WithItsCheckCharacter) {
    EXPECT_EQ(symbol_font::code128C(" 123 "), "‰!7QŠ");
    EXPECT_EQ(symbol_font::code128C("009596"), "‰èÀÁdŠ");
    EXPECT_EQ(symbol_font::code128B("PJJ123C"), "ˆPJJ123CWŠ");
    EXPECT_EQ(symbol_font::code128A("PJJ123Cx"), "‡PJJ123CVŠ");
}

TEST(SymbolFont, WritesEanByTheLeadingDigitsParity) {
    EXPECT_EQ(symbol_font::ean13("789100031550", symbol_font::EanOutput::digits), "7891000315507");
    EXPECT_EQ(symbol_font::ean13("789100031550"), "*!8J1A0A-dbffah!");
    EXPECT_EQ(symbol_font::ean13("7891000315507"), "");
    EXPECT_EQ(symbol_font::ean8("9638507"), "!9638-fahe!");
}

TEST(SymbolFont, WritesInterleavedPairsAndCode39) {
    EXPECT_EQ(symbol_font::interleaved2of5("5678"), "(5Ñä)");
    EXPECT_EQ(symbol_font::code39("a 1"), "*a 1*");
}

TEST(BarFont, WritesTheTwoWidthSymbologies) {
    EXPECT_EQ(bar_font::standard2of5("1x"), "GfGfFfGfFfFfFfGfFfFfGfGfFfGfFfGf");
    EXPECT_EQ(bar_font::interleaved2of5("1"), "FfFfFgFfGfGfFgGfFf");
    EXPECT_EQ(bar_font::code39("*a A*"), "FgFfGfGfFfGfFfFgFfGfFgFfGfGfFf");
}

TEST(BarFont, WritesEanModuleByModule) {
    const auto modules = [](std::string bars) {
        for (char& bar : bars) bar = bar == 'F' ? '1' : '0';
        return bars;
    };
    EXPECT_EQ(modules(bar_font::ean13("4003994155486")),
              "10100011010100111011110100010110010111001110101010110011010011101001110101110010010001010000101");
    EXPECT_EQ(modules(bar_font::ean8("55123457")),
              "1010110001011000100110010010011010101000010101110010011101000100101");
    EXPECT_EQ(bar_font::ean13("400399415548"), "");
}

TEST(BarFont, WritesCode128ForABrazilianKeyboard) {
    const std::string start = "MfFmFs";
    const std::string stop = "MgGfFfM";
    EXPECT_EQ(bar_font::code128B("A"), start + "FfFgMg" + "FgFfMg" + stop);
    EXPECT_EQ(bar_font::code128B("Ç"), start + "GmFmMf" + "GfMmFm" + stop);
    EXPECT_EQ(bar_font::code128B("z").substr(start.size(), 6), "MfSfMf");
    EXPECT_EQ(bar_font::code128B("A/é{z"), bar_font::code128B("Az"));
}

}  // namespace
}  // namespace orvak::common
