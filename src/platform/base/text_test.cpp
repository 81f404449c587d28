/*
 * Exercises the text helpers with accented words, whose byte and character counts differ, and the
 * encoding conversions with malformed and boundary input.
 */
#include "platform/base/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/encoding.h"

namespace orvak {
namespace {

using testing::ElementsAre;

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(padRight("Ação", 6), "Ação  ");
    EXPECT_EQ(padLeft("Ação", 3), "Açã");
    EXPECT_EQ(padCenter("é", 4, '*'), "*é**");
    EXPECT_EQ(right("Ação", 2), "ão");
    EXPECT_EQ(mid("Ação", 1, 2), "çã");
    EXPECT_EQ(mid("Ação", 9), "");
    EXPECT_EQ(upper("ação ÷ 1º"), "AÇÃO ÷ 1º");
    EXPECT_EQ(lower("AÇÃO × Z"), "ação × z");
    EXPECT_EQ(withoutAccents("Vitória, São Mateus, Açaí ÷ Ñ ÿ"), "Vitoria, Sao Mateus, Acai ÷ N y");
}

TEST(Text, BreaksIntoLines) {
    EXPECT_THAT(splitLines("a\r\nb\n\nc\rd\r\n"), ElementsAre("a", "b", "", "c", "d"));
    EXPECT_THAT(wrapWords("pão de queijo inconstitucional", 6),
                ElementsAre("pão de", "queijo", "incons", "tituci", "onal"));
}

TEST(Encoding, EveryByteSurvivesTheRoundTrip) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    const std::string text = fromWindows1252(bytes);
    EXPECT_TRUE(isValidUtf8(text));
    EXPECT_EQ(length(text), 256U);
    EXPECT_EQ(toWindows1252(text), bytes);
    // Windows-1252 has € at 80 and ç at E7 but no arrow, which comes out as "?".
    EXPECT_EQ(toWindows1252("€ç→"), "\x80\xE7?");
}

TEST(Encoding, TellsTheTwoEncodingsApart) {
    EXPECT_EQ(fromUnknownEncoding("Rejei\xE7\xE3o"), "Rejeição");
    EXPECT_EQ(fromUnknownEncoding("\xEF\xBB\xBFRejeição"), "Rejeição");
    // In turn: a cut sequence, two overlong forms, an encoded surrogate and a lone continuation
    // byte.
    for (const char* bytes : {"\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\x80"}) {
        EXPECT_FALSE(isValidUtf8(bytes));
    }
}

TEST(Encoding, ReadsUtf16ByItsByteOrderMark) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; as a plain literal the text would end at the first one.
    EXPECT_EQ(fromUnknownEncoding("\xFF\xFEO\0K\0\xE7\0\r\0\n\0"s), "OKç\r\n");
    EXPECT_EQ(fromUnknownEncoding("\xFE\xFF\0O\0K\x20\xAC"s), "OK€");
    // A surrogate pair: D83D and DE00 give 10000 + (3D << 10) + 200 = 1F600, in hexadecimal.
    EXPECT_EQ(fromUnknownEncoding("\xFF\xFE\x3D\xD8\x00\xDE"s), "\U0001F600");
    // A low surrogate on its own and an odd last byte each become U+FFFD.
    EXPECT_EQ(fromUnknownEncoding("\xFF\xFE\x00\xDCO\0K"s), "\uFFFDO\uFFFD");
}

}  // namespace
}  // namespace orvak
