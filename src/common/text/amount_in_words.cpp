/*
 * Spells an amount in Portuguese capitals and lays the words out on two receipt lines.
 * amountInWords splits the cents into millions, thousands, reais and centavos, and groupInWords
 * spells each part from the three word tables. amountForReceipt breaks that text at a blank and
 * fills both lines with asterisks.
 */
#include "common/text/amount_in_words.h"

#include <array>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr std::size_t firstLineWidth = 48;
constexpr std::size_t secondLineFill = 57;
constexpr std::size_t secondLineWidth = 66;

constexpr std::array<std::string_view, 20> belowTwenty{
    "",    "UM",   "DOIS", "TRES",  "QUATRO",   "CINCO",  "SEIS",     "SETE",     "OITO",    "NOVE",
    "DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE", "DEZESEIS", "DEZESETE", "DEZOITO", "DEZENOVE"};
constexpr std::array<std::string_view, 10> tens{"",          "",         "VINTE",   "TRINTA",  "QUARENTA",
                                                "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
constexpr std::array<std::string_view, 10> hundreds{
    "",           "CENTO",      "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS",
    "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

/// 1 to 999.
std::string groupInWords(std::size_t value) {
    // 100 alone is "CEM"; the table's "CENTO" serves 101 to 199.
    if (value == 100) return "CEM";

    std::vector<std::string> words{std::string{hundreds[value / 100]}};
    std::size_t rest = value % 100;
    if (rest >= belowTwenty.size()) {
        words.emplace_back(tens[rest / 10]);
        rest %= 10;
    }
    words.emplace_back(belowTwenty[rest]);
    // Empty entries stand for a zero digit and must go before the join, or 920 would end in a
    // stray " E ".
    std::erase(words, "");
    return join(words, " E ");
}

}  // namespace

std::string amountInWords(Decimal amount) {
    const Decimal rounded = amount.abs().rounded(2);
    // Tested after rounding, so 999999999.999 is refused too. The limit keeps the millions within
    // the three digits that groupInWords can look up.
    if (rounded >= 1'000'000'000) throw Error{ErrorNumber::numericOverflow, "Valor grande demais para o extenso"};

    const auto cents = static_cast<std::size_t>((rounded * 100).toInt64());
    const std::size_t reais = cents / 100;
    const std::size_t thousands = reais / 1000 % 1000;

    std::vector<std::string> parts;
    const auto addGroup = [&parts](std::size_t value, std::string_view one, std::string_view many) {
        if (value > 0) parts.push_back(groupInWords(value) + std::string{value == 1 ? one : many});
    };
    addGroup(reais / 1'000'000, " MILHAO", " MILHOES");
    addGroup(thousands, " MIL", " MIL");
    addGroup(reais % 1000, " REAL", " REAIS");
    addGroup(cents % 100, " CENTAVO", " CENTAVOS");
    // Without a group of reais the currency closes the text, after the cents too: plain after "MIL", else "DE".
    if (reais % 1000 == 0) parts.emplace_back(thousands > 0 ? "REAIS" : "DE REAIS");
    return join(parts, " ");
}

ReceiptLines amountForReceipt(Decimal amount) {
    const std::string words = amountInWords(amount);
    const std::string fill(secondLineFill, '*');
    if (words.size() <= firstLineWidth) return {padRight(words, firstLineWidth, '*'), fill};

    // The search starts at index 48, so a blank right behind the 48th character still counts and
    // the first line can be full.
    const std::size_t gap = words.rfind(' ', firstLineWidth);
    // The fill is appended whole and the result cut to 66: a rest of 25 characters keeps 41 of the
    // 57 asterisks.
    return {padRight(words.substr(0, gap), firstLineWidth, '*'), left(words.substr(gap + 1) + fill, secondLineWidth)};
}

}  // namespace orvak::common
