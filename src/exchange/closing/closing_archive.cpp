/*
 * Builds the file names of a day closing from its day, terminal and number of the day, and checks
 * those three parts. The name functions format whatever the fields hold, so only a name that has
 * passed check is sure to have the expected shape.
 */
#include "exchange/closing/closing_archive.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::exchange {
namespace {

/// The closings of one day: the first has no number when the day has only one, and a sixth writes over the fifth.
constexpr std::string_view dayNumbers = "12345";
constexpr std::size_t terminalWidth = 2;

// Compares with plain ranges, so accented letters are refused whatever the locale.
bool isLetterOrDigit(char character) {
    return isDigit(character) || (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

}  // namespace

// Terminal 01 on the 5th with number 2 gives `not01052` for the prefix `not`.
std::string ClosingName::member(std::string_view prefix) const {
    return format("{}{}{:02}{}", prefix, terminal, day.day(), number);
}

// The same closing in March gives `F0301052.ZIP`.
std::string ClosingName::archive() const {
    return format("F{:02}{}{:02}{}.ZIP", day.month(), terminal, day.day(), number);
}

std::string ClosingName::memberPattern() const {
    return member("???") + ".*";
}

// The day comes before the month and the terminal is left out: `fech05032`.
std::string ClosingName::printedReport() const {
    return format("fech{:02}{:02}{}", day.day(), day.month(), number);
}

Result<void> ClosingName::check() const {
    if (day.empty()) return refusal("Data do fechamento inválida");
    if (terminal.empty() || terminal.size() > terminalWidth || !std::ranges::all_of(terminal, isLetterOrDigit))
        return refusal(format("Número do terminal inválido: \"{}\" (um ou dois algarismos ou letras)", terminal));
    if (number.size() > 1 || (number.size() == 1 && dayNumbers.find(number.front()) == std::string_view::npos))
        return refusal(format("Número do fechamento do dia inválido: \"{}\" (vazio, ou 1 a 5)", number));
    return {};
}

}  // namespace orvak::exchange
