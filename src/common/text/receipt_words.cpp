/*
 * Spells an amount in Portuguese and cuts it into lines of 50 for a cash receipt. receiptWords
 * builds one text from integerPhrase and belowHundred, and cutLine takes lines off its front until
 * 50 characters or fewer remain. The capitals in the word tables guide the cutting, so the text
 * may be turned to capitals only after the last cut.
 */
#include "common/text/receipt_words.h"

#include <array>
#include <cctype>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr std::size_t lineWidth = 50;
constexpr char fill = '/';
constexpr char hyphen = '-';
constexpr std::int64_t thousandMillion = 1'000'000'000;

// Each word is in lower case with a capital at every syllable after which a line may be hyphenated; the finished
// text is turned to capitals as a whole, so the capitals only mark those places.
constexpr std::array<std::string_view, 10> units{"",      "um",   "doIs", "tres", "quaTro",
                                                 "cinCo", "seIs", "seTe", "oiTo", "noVe"};
constexpr std::array<std::string_view, 10> teens{"dez",    "onZe",      "doZe",      "treZe",   "quaTorZe",
                                                 "quinZe", "deZesSeIs", "deZesSeTe", "deZoiTo", "deZeNoVe"};
constexpr std::array<std::string_view, 10> tens{"",          "dez",      "vinTe",   "trinTa",  "quaRenTa",
                                                "cinQuenTa", "sesSenTa", "seTenTa", "oiTenTa", "noVenTa"};
constexpr std::array<std::string_view, 10> hundreds{
    "",           "cenTo",      "duZenTos",   "treZenTos",  "quaTroCenTos",
    "quiNhenTos", "seIsCenTos", "seTeCenTos", "oiToCenTos", "noVeCenTos"};
constexpr std::string_view joiner = " e ";
constexpr std::string_view separator = ", ";

/// 1 to 99.
std::string belowHundred(std::int64_t value) {
    if (value < 10) return std::string{units[value]};
    if (value < 20) return std::string{teens[value - 10]};
    std::string words{tens[value / 10]};
    if (value % 10 != 0) words += std::string{joiner} + std::string{units[value % 10]};
    return words;
}

/// 1 to 999.
std::string group(std::int64_t value) {
    const std::int64_t hundred = value / 100;
    const std::int64_t rest = value % 100;
    if (hundred == 0) return belowHundred(rest);
    if (rest == 0) return hundred == 1 ? "cem" : std::string{hundreds[hundred]};
    return std::string{hundreds[hundred]} + std::string{joiner} + belowHundred(rest);
}

/// Thousands and units join the words before them with " e " below a hundred and with ", " from a hundred on.
void appendGroup(std::string& phrase, std::int64_t value, std::string_view unit) {
    if (value == 0) return;
    if (!phrase.empty()) phrase += value < 100 ? joiner : separator;
    phrase += group(value) + std::string{unit};
}

std::string integerPhrase(std::int64_t reais) {
    const std::int64_t millions = reais / 1'000'000;
    const std::int64_t thousands = reais / 1000 % 1000;
    const std::int64_t ones = reais % 1000;
    std::string phrase;
    if (millions > 0) {
        phrase = millions == 1 ? "um miLhao" : group(millions) + " miLhoes";
        // Only round millions take "de": 1000000 is "um milhao de reais", but 1000005 is "um
        // milhao e cinco reais".
        if (thousands == 0 && ones == 0) phrase += " de";
    }
    appendGroup(phrase, thousands, " mil");
    appendGroup(phrase, ones, "");
    // Zero reais leave the phrase empty, which tells receiptWords to put no " e " before the
    // centavos.
    if (reais > 0) phrase += reais == 1 ? " Real" : " Reais";
    return phrase;
}

// A capital is the first letter of the next syllable, so a hyphen takes its place and the letter
// itself opens the next line.
bool isBreak(char letter) {
    return letter == ' ' || std::isupper(static_cast<unsigned char>(letter)) != 0;
}

std::string dropLeadingBlanks(std::string_view text) {
    // For blanks alone the search gives npos, which is held to the size because substr throws
    // beyond the end.
    return std::string{text.substr(std::min(text.find_first_not_of(' '), text.size()))};
}

/// Cuts one line of 50 from the front of a text longer than that, and leaves the rest in it.
std::string cutLine(std::string& text) {
    // Positions are counted from 1, as a typist counts them.
    const auto at = [&text](std::size_t position) { return text[position - 1]; };
    std::string line;
    // The caller's loop ensures more than 50 characters, so position 51 exists. A blank there
    // means that the line ends with its word and needs neither hyphen nor fill.
    if (at(lineWidth + 1) == ' ') {
        line = text.substr(0, lineWidth);
        text = dropLeadingBlanks(std::string_view{text}.substr(lineWidth));
        return line;
    }
    if (at(lineWidth) == ' ') {
        line = text.substr(0, lineWidth - 1) + fill;
        text = dropLeadingBlanks(std::string_view{text}.substr(lineWidth));
        return line;
    }
    // Only a capital can match here, as a blank at 50 has returned above. The hyphen takes place
    // 50 and the syllable stays in the text.
    if (isBreak(at(lineWidth))) {
        line = text.substr(0, lineWidth - 1) + hyphen;
        text.erase(0, lineWidth - 1);
        return line;
    }
    std::size_t position = lineWidth - 1;
    while (position > 1 && !isBreak(at(position))) --position;
    if (at(position) == ' ') {
        // The blank's own place is filled as well, hence the extra one: a blank at 45 leaves 44
        // characters and six "/".
        line = text.substr(0, position - 1) + std::string(lineWidth + 1 - position, fill);
        text = dropLeadingBlanks(std::string_view{text}.substr(position));
        return line;
    }
    // In "seIsCenTos" with its second capital C at 48, the line keeps 47 characters, then a hyphen
    // and two "/".
    line = text.substr(0, position - 1) + hyphen + std::string(lineWidth - position, fill);
    text.erase(0, position - 1);
    return line;
}

}  // namespace

std::string receiptWords(Decimal amount) {
    const std::int64_t cents = (amount.abs().rounded(2) * 100).toInt64();
    // Keeps the millions at 999 or less, the most that group can look up.
    if (cents / 100 >= thousandMillion) throw Error{ErrorNumber::numericOverflow, "Valor grande demais para o extenso"};

    std::string text = integerPhrase(cents / 100);
    if (const std::int64_t centavos = cents % 100; centavos > 0) {
        if (!text.empty()) text += joiner;
        text += belowHundred(centavos) + (centavos == 1 ? " cenTaVo" : " cenTaVos");
    }
    // The lines follow one another without a separator, so their fixed length is what tells them
    // apart.
    std::string lines;
    while (text.size() > lineWidth) lines += cutLine(text);
    // For zero the text is empty, and this fill alone makes the line of "/".
    lines += padRight(text, lineWidth, fill);
    return upper(lines);
}

}  // namespace orvak::common
