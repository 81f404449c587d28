#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orvak {

/// An exact number for money, quantities and rates: twenty whole digits and eighteen decimals.
///
/// Sums are exact. Products and quotients are rounded at the eighteenth decimal, far below anything that is stored,
/// so business code rounds once, where its rule says so. Rounding is half away from zero. A result out of range or
/// a division by zero throws. Integers convert implicitly; floating-point numbers do not convert at all.
class Decimal {
public:
    static constexpr int maxDecimals = 18;

    constexpr Decimal() = default;
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>) constexpr Decimal(Integer whole)
        : units_(Units{whole} * unitsInOne) {}

    /// `scaled(1250, 2)` is 12.50.
    [[nodiscard]] static constexpr Decimal scaled(std::int64_t digits, int decimals) {
        // Reports make millions of these from stored numbers, whose decimals are always in range.
        if (decimals >= 0 && decimals <= maxDecimals) return fromUnits(Units{digits} * unitsInStep[decimals]);
        Units units = digits;
        for (int place = decimals; place < maxDecimals; ++place) units *= 10;
        return fromUnits(units);
    }

    /// Reads a whole text such as " -12.50 ", written with a decimal point and no thousands separators.
    [[nodiscard]] static std::optional<Decimal> parse(std::string_view text);

    /// Reads a whole text as a Brazilian writes it: "1.234,50", "1234,5", "1.500". The comma is the decimal point; a
    /// point may stand only between groups of three whole digits, so "2.75" is no number rather than a smaller one.
    [[nodiscard]] static std::optional<Decimal> parseLocal(std::string_view text);

    /// The number that a text begins with, after blanks; zero when there is none: "0012/A" gives 12.
    /// A point or a comma starts the decimals.
    [[nodiscard]] static Decimal leading(std::string_view text);

    [[nodiscard]] Decimal rounded(int decimals) const;
    /// Cut towards zero.
    [[nodiscard]] Decimal truncated(int decimals = 0) const;
    [[nodiscard]] constexpr Decimal abs() const { return units_ < 0 ? -*this : *this; }
    [[nodiscard]] constexpr bool isZero() const { return units_ == 0; }
    [[nodiscard]] constexpr bool isWhole() const { return units_ % unitsInOne == 0; }

    /// The whole part.
    [[nodiscard]] std::int64_t toInt64() const;
    [[nodiscard]] int toInt() const;
    /// For drawing and spreadsheets only.
    [[nodiscard]] double toDouble() const;

    /// With a decimal point and no needless zeros: "12.5", "-3".
    [[nodiscard]] std::string toString() const;
    /// Rounded to exactly that many decimals, with a decimal point: "12.50".
    [[nodiscard]] std::string toString(int decimals) const;

    constexpr Decimal operator-() const { return fromUnits(-units_); }
    Decimal& operator+=(Decimal other) {
        if (__builtin_add_overflow(units_, other.units_, &units_)) throwOverflow();
        return *this;
    }
    Decimal& operator-=(Decimal other) { return *this += -other; }
    Decimal& operator*=(Decimal other);
    Decimal& operator/=(Decimal other);

    friend Decimal operator+(Decimal left, Decimal right) { return left += right; }
    friend Decimal operator-(Decimal left, Decimal right) { return left -= right; }
    friend Decimal operator*(Decimal left, Decimal right) { return left *= right; }
    friend Decimal operator/(Decimal left, Decimal right) { return left /= right; }
    friend constexpr bool operator==(const Decimal&, const Decimal&) = default;
    friend constexpr std::strong_ordering operator<=>(const Decimal&, const Decimal&) = default;

private:
    __extension__ using Units = __int128;
    static constexpr Units unitsInOne = 1'000'000'000'000'000'000;
    /// The units of a step of so many decimals: 10^16 for hundredths.
    static constexpr std::array<std::int64_t, maxDecimals + 1> unitsInStep = [] {
        std::array<std::int64_t, maxDecimals + 1> units{};
        units.back() = 1;
        for (std::size_t decimals = maxDecimals; decimals > 0; --decimals) units[decimals - 1] = units[decimals] * 10;
        return units;
    }();

    static constexpr Decimal fromUnits(Units units) {
        Decimal value;
        value.units_ = units;
        return value;
    }
    [[noreturn]] static void throwOverflow();
    friend class DecimalReader;

    Units units_ = 0;
};

std::ostream& operator<<(std::ostream& out, Decimal value);

/// `rate` per cent of `amount`, not rounded.
[[nodiscard]] inline Decimal percentOf(Decimal amount, Decimal rate) {
    return amount * rate / 100;
}

/// "10.50"_d. A text that is no number does not compile.
consteval Decimal operator""_d(const char* text, std::size_t length) {
    std::string_view rest{text, length};
    const bool negative = rest.starts_with('-');
    if (negative) rest.remove_prefix(1);

    std::int64_t digits = 0;
    std::optional<int> decimals;
    for (const char character : rest) {
        if (character == '.' && !decimals) {
            decimals = 0;
            continue;
        }
        if (character < '0' || character > '9') throw "not a decimal number";
        digits = digits * 10 + (character - '0');
        if (decimals) ++*decimals;
    }
    return Decimal::scaled(negative ? -digits : digits, decimals.value_or(0));
}

}  // namespace orvak
