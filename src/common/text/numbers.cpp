/*
 * Converts between numbers and the texts that files, reports and screens hold. zerosToFill serves
 * the three fillers, none of which cuts a number that is too long. textOfTypedNumber and
 * typedNumberOfText work around numberStoredAsText, which tells by the comma whether points mean
 * thousands.
 */
#include "common/text/numbers.h"

#include <algorithm>
#include <array>

#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

std::string zerosToFill(std::string_view digits, int width) {
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), '0');
}

}  // namespace

std::string strzero(Decimal number, int width) {
    const Decimal whole = number.rounded(0);
    // The sign takes one of the places: -7 in four gives "-007".
    if (whole < 0) return "-" + strzero(-whole, width - 1);

    const std::string digits = whole.toString();
    return zerosToFill(digits, width) + digits;
}

std::string strzero1(Decimal number, int width) {
    const std::string digits = number.rounded(0).toString();
    return digits + zerosToFill(digits, width);
}

std::string crz(Decimal amount) {
    return formatAmount(amount);
}

Decimal valueOfDigits(std::string_view text) {
    return Decimal::leading(digitsOnly(text));
}

Decimal numberStoredAsText(std::string_view text) {
    const std::string written = trim(text);
    // The points must go before the comma becomes one, or the decimal point would vanish too:
    // "2.750,50" is read as 2750.50.
    return Decimal::leading(contains(written, ",") ? replaceAll(replaceAll(written, ".", ""), ",", ".") : written);
}

std::string textOfTypedNumber(std::string_view typed) {
    return Decimal::parseLocal(typed) ? replaceAll(trim(typed), ".", "") : std::string{typed};
}

std::string typedNumberOfText(std::string_view stored) {
    const std::string written = trim(stored);
    // Several points, or a point beside a comma, are no decimal point, so such texts are only
    // trimmed.
    const bool decimalPoint = !contains(written, ",") && std::ranges::count(written, '.') == 1;
    return decimalPoint ? replaceAll(written, ".", ",") : written;
}

std::string zeroFilledDigits(std::string_view text, int width) {
    std::string digits = digitsOnly(text);
    // Zeros already in front go first, so "000123" in four places is "0123". Without any other
    // digit the position is npos, which empties the text.
    digits.erase(0, digits.find_first_not_of('0'));
    return zerosToFill(digits, width) + digits;
}

std::string_view monthName(Date date) {
    // Slot 0 answers an empty date.
    constexpr std::array<std::string_view, 13> names{"",        "Janeiro",  "Fevereiro", "Marco",  "Abril",
                                                     "Maio",    "Junho",    "Julho",     "Agosto", "Setembro",
                                                     "Outubro", "Novembro", "Dezembro"};
    return names[static_cast<std::size_t>(date.month())];
}

}  // namespace orvak::common
