/*
 * Pins the wording of the groups, the place of the currency word and the layout of the two receipt
 * lines. Texts are compared letter by letter, so spellings such as "DEZESEIS" and "UM MIL" are
 * fixed here as well.
 */
#include "common/text/amount_in_words.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

namespace orvak::common {
namespace {

TEST(AmountInWords, SpellsEveryKindOfGroup) {
    const std::pair<Decimal, const char*> cases[] = {
        {0, "DE REAIS"},
        {"0.01"_d, "UM CENTAVO DE REAIS"},
        {"0.50"_d, "CINQUENTA CENTAVOS DE REAIS"},
        {1, "UM REAL"},
        {"2.50"_d, "DOIS REAIS CINQUENTA CENTAVOS"},
        {16, "DEZESEIS REAIS"},
        {21, "VINTE E UM REAIS"},
        {100, "CEM REAIS"},
        {103, "CENTO E TRES REAIS"},
        {110, "CENTO E DEZ REAIS"},
        {115, "CENTO E QUINZE REAIS"},
        {123, "CENTO E VINTE E TRES REAIS"},
        {920, "NOVECENTOS E VINTE REAIS"},
        {1000, "UM MIL REAIS"},
        {1001, "UM MIL UM REAL"},
        {1'000'000, "UM MILHAO DE REAIS"},
        {1'500'000, "UM MILHAO QUINHENTOS MIL REAIS"},
        {2'500'000, "DOIS MILHOES QUINHENTOS MIL REAIS"},
    };
    for (const auto& [amount, words] : cases) EXPECT_EQ(amountInWords(amount), words);
    // The first amount refused; 999999999.99 is still spelled in the receipt test below.
    EXPECT_THROW(amountInWords(1'000'000'000), Error);
}

TEST(AmountInWords, NamesTheCurrencyLastWhenNoRealsGroupStands) {
    // 1000.50 has thousands but no group of reais, so plain "REAIS" closes the text. At 1000000.01
    // the thousands are zero too, and it becomes "DE REAIS".
    EXPECT_EQ(amountInWords("1000.50"_d), "UM MIL CINQUENTA CENTAVOS REAIS");
    EXPECT_EQ(amountInWords("1000000.01"_d), "UM MILHAO UM CENTAVO DE REAIS");
    EXPECT_EQ(amountInWords("2001000.10"_d), "DOIS MILHOES UM MIL DEZ CENTAVOS REAIS");
    EXPECT_EQ(amountInWords("1234.56"_d), "UM MIL DUZENTOS E TRINTA E QUATRO REAIS CINQUENTA E SEIS CENTAVOS");
}

TEST(AmountInWords, FillsTheReceiptsLinesAndBreaksBetweenWords) {
    const ReceiptLines brief = amountForReceipt(1);
    EXPECT_EQ(brief.first, "UM REAL" + std::string(41, '*'));
    EXPECT_EQ(brief.second, std::string(57, '*'));

    const ReceiptLines broken = amountForReceipt("1234.56"_d);
    // The blank after "REAIS" follows 39 characters. "CINQUENTA" would end at the 49th, one too
    // many, so it moves down and nine asterisks fill the line.
    EXPECT_EQ(broken.first, "UM MIL DUZENTOS E TRINTA E QUATRO REAIS" + std::string(9, '*'));
    EXPECT_EQ(broken.second, "CINQUENTA E SEIS CENTAVOS" + std::string(41, '*'));
    EXPECT_EQ(amountForReceipt("999999999.99"_d).second.size(), 66U);
}

}  // namespace
}  // namespace orvak::common
