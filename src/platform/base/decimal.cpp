/*
 * Does decimal arithmetic on a single 128-bit count of units, unitsInOne of them to the number 1.
 * Text goes through DecimalReader, which takes sign, whole digits and fraction off the front; its
 * callers differ in the separators they allow and in whether anything may follow the number.
 * Rounding and printing divide by the step of a decimal place through roundedQuotient. The checked
 * built-ins in products and quotients lead to throwOverflow when 128 bits are not enough.
 */
#include "platform/base/decimal.h"

#include <algorithm>
#include <array>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvak {
namespace {

__extension__ using Wide = __int128;

// 10^18 is the last power of ten that fits in 64 bits.
constexpr auto powersOfTen = [] {
    std::array<std::int64_t, Decimal::maxDecimals + 1> powers{1};
    for (std::size_t exponent = 1; exponent < powers.size(); ++exponent) powers[exponent] = powers[exponent - 1] * 10;
    return powers;
}();

// Twenty digits times 10^18 stay below 10^38, and 128 bits reach about 1.7 * 10^38.
constexpr int maxWholeDigits = 20;

/// The units in one step of the given decimal place.
Wide stepOf(int decimals) {
    // Two decimals give 10^16 units. Places outside 0 to 18 are clamped, so a negative number
    // works on whole numbers.
    return powersOfTen[Decimal::maxDecimals - std::clamp(decimals, 0, Decimal::maxDecimals)];
}

Wide roundedQuotient(Wide dividend, Wide positiveDivisor) {
    // Division cuts towards zero, so half the divisor is added with the dividend's sign: 125 by 10
    // becomes 130 / 10 = 13, and -125 gives -13.
    const Wide half = positiveDivisor / 2;
    return (dividend < 0 ? dividend - half : dividend + half) / positiveDivisor;
}

// std::to_string takes no 128-bit number, so the digits are made in groups of eighteen. The
// magnitude must not be negative.
std::string digitsOf(Wide magnitude) {
    constexpr std::int64_t chunk = powersOfTen.back();
    if (magnitude < chunk) return std::to_string(static_cast<std::int64_t>(magnitude));
    const std::string low = std::to_string(static_cast<std::int64_t>(magnitude % chunk));
    // The lower group gets its leading zeros back; without them 10^18 + 5 would read "15".
    return digitsOf(magnitude / chunk) + padLeft(low, Decimal::maxDecimals, '0');
}

}  // namespace

/// Takes a number off the front of a text. Table scans spend much of their time here.
class DecimalReader {
public:
    explicit DecimalReader(std::string_view text) : rest_(text) { skipBlanks(); }

    std::optional<Decimal> number(std::string_view decimalSeparators) {
        const bool negative = take("-");
        if (!negative) take("+");

        Wide whole = 0;
        int wholeDigits = 0;
        bool anyDigit = false;
        for (; atDigit(); anyDigit = true) {
            whole = whole * 10 + takeDigit();
            // Leading zeros are not counted, so "0012" has two digits. A twenty-first counted
            // digit makes the text no number.
            if (whole != 0 && ++wholeDigits > maxWholeDigits) return std::nullopt;
        }

        std::int64_t fraction = 0;
        if (take(decimalSeparators)) {
            for (int place = Decimal::maxDecimals - 1; atDigit(); --place, anyDigit = true) {
                const int digit = takeDigit();
                // The first decimal is worth 10^17 units. Digits past the eighteenth are dropped
                // without rounding, but still taken, so that they do not count as leftover text.
                if (place >= 0) fraction += digit * powersOfTen[place];
            }
        }
        // ".5" and "5." are numbers; a lone sign or separator is not.
        if (!anyDigit) return std::nullopt;

        const Wide units = whole * Decimal::unitsInOne + fraction;
        return Decimal::fromUnits(negative ? -units : units);
    }

    bool onlyBlanksLeft() {
        skipBlanks();
        return rest_.empty();
    }

private:
    // When only blanks are left the search gives npos, and min turns that into the whole length.
    void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }
    [[nodiscard]] bool atDigit() const { return !rest_.empty() && isDigit(rest_.front()); }

    int takeDigit() {
        const int digit = rest_.front() - '0';
        rest_.remove_prefix(1);
        return digit;
    }

    bool take(std::string_view anyOf) {
        if (rest_.empty() || std::ranges::find(anyOf, rest_.front()) == anyOf.end()) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string_view rest_;
};

std::optional<Decimal> Decimal::parse(std::string_view text) {
    DecimalReader reader{text};
    const auto number = reader.number(".");
    // Asked only after number() has moved the reader on, so "12 x" is refused for its tail.
    return reader.onlyBlanksLeft() ? number : std::nullopt;
}

namespace {

/// Whether the points of a whole part stand only between groups of three digits, as in "1.234.567".
bool groupedInThousands(std::string_view whole) {
    if (!contains(whole, ".")) return true;
    const std::vector<std::string> groups = split(whole, '.');
    const auto allDigits = [](const std::string& group) { return std::ranges::all_of(group, isDigit); };
    // The first group may be shorter than three digits but not empty, and all_of alone would
    // accept an empty one.
    if (groups.front().empty() || groups.front().size() > 3 || !allDigits(groups.front())) return false;
    return std::ranges::all_of(groups.begin() + 1, groups.end(),
                               [&](const std::string& group) { return group.size() == 3 && allDigits(group); });
}

}  // namespace

std::optional<Decimal> Decimal::parseLocal(std::string_view text) {
    const std::string written = trim(text);
    const std::size_t comma = written.find(',');
    const std::string_view whole = std::string_view{written}.substr(0, comma);
    // The sign goes first, or "-123.456" would seem to have a first group of four characters.
    const std::string_view unsignedWhole = whole.substr(whole.starts_with('-') || whole.starts_with('+') ? 1 : 0);
    if (!groupedInThousands(unsignedWhole)) return std::nullopt;
    // Otherwise "1,234.56" would lose its point below and be read as 1.23456.
    if (comma != std::string::npos && written.find('.', comma) != std::string::npos) return std::nullopt;
    // The points must go before the comma becomes one. A second comma turns into a second point,
    // which parse refuses.
    return parse(replaceAll(replaceAll(written, ".", ""), ",", "."));
}

Decimal Decimal::leading(std::string_view text) {
    // Whatever follows the number is ignored, and one with too many whole digits also gives zero.
    return DecimalReader{text}.number(".,").value_or(0);
}

Decimal Decimal::rounded(int decimals) const {
    const Wide step = stepOf(decimals);
    // 2.345 at two decimals is 234.5 steps, rounded to 235, which is 2.35.
    return fromUnits(roundedQuotient(units_, step) * step);
}

Decimal Decimal::truncated(int decimals) const {
    // The remainder has the sign of the number, so -2.79 loses -0.79 and becomes -2.
    return fromUnits(units_ - units_ % stepOf(decimals));
}

std::int64_t Decimal::toInt64() const {
    const Wide whole = units_ / unitsInOne;
    // A number that does not fit changes in the cast, and the comparison shows it.
    if (whole != static_cast<std::int64_t>(whole)) throwOverflow();
    return static_cast<std::int64_t>(whole);
}

int Decimal::toInt() const {
    const std::int64_t whole = toInt64();
    if (whole != static_cast<int>(whole)) throwOverflow();
    return static_cast<int>(whole);
}

double Decimal::toDouble() const {
    return static_cast<double>(static_cast<long double>(units_) / static_cast<long double>(unitsInOne));
}

std::string Decimal::toString() const {
    std::string text = toString(maxDecimals);
    // With all eighteen decimals written there is always a point, which stops the trimming: 100
    // keeps its own zeros.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string Decimal::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, maxDecimals);
    const Wide steps = roundedQuotient(units_, stepOf(decimals));
    std::string text = digitsOf(steps < 0 ? -steps : steps);
    if (decimals > 0) {
        const auto places = static_cast<std::size_t>(decimals);
        // Makes sure a digit stands before the point: 0.05 is 5 steps, padded to "005" and then
        // "0.05".
        if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
        text.insert(text.size() - places, 1, '.');
    }
    // The sign comes from the rounded steps, so -0.001 at two decimals is "0.00".
    return steps < 0 ? "-" + text : text;
}

Decimal& Decimal::operator*=(Decimal other) {
    // Whole parts and fractions are multiplied apart, so that no step needs more than 128 bits.
    const Wide whole = units_ / unitsInOne;
    const Wide fraction = units_ % unitsInOne;
    Decimal byWhole;
    if (__builtin_mul_overflow(whole, other.units_, &byWhole.units_)) throwOverflow();
    // For 1.5 * 2.5 the whole part gave 2.5; here 0.5 * 2 and 0.5 * 0.5 add 1.25, in all 3.75.
    // Only the product of the two fractions is rounded.
    const Wide byFraction =
        fraction * (other.units_ / unitsInOne) + roundedQuotient(fraction * (other.units_ % unitsInOne), unitsInOne);
    return *this = byWhole + fromUnits(byFraction);
}

Decimal& Decimal::operator/=(Decimal other) {
    if (other.isZero()) throw Error(ErrorNumber::divisionByZero, "Divisão por zero.");
    // The sign is set aside so that the digits and the rounding below work on magnitudes.
    const bool negative = (units_ < 0) != (other.units_ < 0);
    const Wide divisor = other.abs().units_;
    Wide quotient = abs().units_ / divisor;
    Wide remainder = abs().units_ % divisor;
    // Long division, one decimal a round. Scaling the dividend by 10^18 at once would already
    // overflow for 200.
    for (int place = 0; place < maxDecimals; ++place) {
        if (__builtin_mul_overflow(remainder, 10, &remainder)) throwOverflow();
        if (__builtin_mul_overflow(quotient, 10, &quotient)) throwOverflow();
        if (__builtin_add_overflow(quotient, remainder / divisor, &quotient)) throwOverflow();
        remainder %= divisor;
    }
    // Asks whether twice the remainder reaches the divisor, without doubling it: 2 / 3 ends in 7.
    if (remainder >= divisor - remainder) ++quotient;
    units_ = negative ? -quotient : quotient;
    return *this;
}

void Decimal::throwOverflow() {
    throw Error(ErrorNumber::numericOverflow, "Estouro numérico.");
}

std::ostream& operator<<(std::ostream& out, Decimal value) {
    return out << value.toString();
}

}  // namespace orvak
