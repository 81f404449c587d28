/*
 * Compares the whole printed text of receiptWords for amounts from zero to hundreds of millions.
 * The lines helper rebuilds the expected text from its unfilled lines, so the table shows just the
 * words, the hyphens and the fill that a cut leaves behind.
 */
#include "common/text/receipt_words.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

/// The lines as the receipt prints them, each filled with "/" to 50.
std::string lines(std::initializer_list<std::string_view> texts) {
    std::string joined;
    // A text already 50 long, such as the first line for 199999, gets no fill.
    for (const std::string_view text : texts) joined += padRight(text, 50, '/');
    return joined;
}

struct WordsCase {
    std::string_view amount;
    std::string expected;
};

// The plural follows the whole amount: 1001 ends in "REAIS", and "REAL" is left to exactly 1.
TEST(ReceiptWords, WritesEachAmountInLinesOfFifty) {
    // The long amounts are chosen for their breaks: 3456.78 has a blank at position 50, 199999 has
    // one at 51, and 40260662.21 is hyphenated at 48 in its first line and at 50 in its second.
    const std::vector<WordsCase> cases{
        {"0", std::string(50, '/')},
        {"0.01", lines({"UM CENTAVO"})},
        {"1", lines({"UM REAL"})},
        {"1.01", lines({"UM REAL E UM CENTAVO"})},
        {"2", lines({"DOIS REAIS"})},
        {"1001", lines({"UM MIL E UM REAIS"})},
        {"100", lines({"CEM REAIS"})},
        {"101", lines({"CENTO E UM REAIS"})},
        {"1000", lines({"UM MIL REAIS"})},
        {"1100", lines({"UM MIL, CEM REAIS"})},
        {"2050", lines({"DOIS MIL E CINQUENTA REAIS"})},
        {"2500", lines({"DOIS MIL, QUINHENTOS REAIS"})},
        {"100000", lines({"CEM MIL REAIS"})},
        {"1000000", lines({"UM MILHAO DE REAIS"})},
        {"1000000.50", lines({"UM MILHAO DE REAIS E CINQUENTA CENTAVOS"})},
        {"1000005", lines({"UM MILHAO E CINCO REAIS"})},
        {"1000100", lines({"UM MILHAO, CEM REAIS"})},
        {"10000000", lines({"DEZ MILHOES DE REAIS"})},
        {"100000000", lines({"CEM MILHOES DE REAIS"})},
        {"17.19", lines({"DEZESSETE REAIS E DEZENOVE CENTAVOS"})},
        {"3456.78", lines({"TRES MIL, QUATROCENTOS E CINQUENTA E SEIS REAIS E/", "SETENTA E OITO CENTAVOS"})},
        {"199999", lines({"CENTO E NOVENTA E NOVE MIL, NOVECENTOS E NOVENTA E", "NOVE REAIS"})},
        {"40260662.21", lines({"QUARENTA MILHOES, DUZENTOS E SESSENTA MIL, SEIS-//",
                               "CENTOS E SESSENTA E DOIS REAIS E VINTE E UM CENTA-", "VOS"})},
        {"454636454.54", lines({"QUATROCENTOS E CINQUENTA E QUATRO MILHOES, SEIS-//",
                                "CENTOS E TRINTA E SEIS MIL, QUATROCENTOS E CIN-///",
                                "QUENTA E QUATRO REAIS E CINQUENTA E QUATRO CENTA-/", "VOS"})},
    };
    for (const WordsCase& example : cases) {
        // Each amount must be a text that Decimal::parse accepts, since its result is dereferenced
        // at once.
        EXPECT_EQ(receiptWords(*Decimal::parse(example.amount)), example.expected) << example.amount;
    }
}

TEST(ReceiptWords, RefusesAThousandMillion) {
    EXPECT_THROW((void)receiptWords(1'000'000'000), Error);
    // The largest amount in cents that is accepted. Only the length is checked here: whole lines
    // of 50, wherever they break.
    EXPECT_EQ(receiptWords("999999999.99"_d).size() % 50, 0U);
}

}  // namespace
}  // namespace orvak::common
