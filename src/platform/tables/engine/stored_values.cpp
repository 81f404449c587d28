/*
 * Turns the bytes of a stored field into numbers, dates and logicals, and adds such numbers up. A
 * number is first tried by a quick pass in 64-bit integers, and what that pass declines goes to a
 * stricter parser, so its refusal is not yet an error. `StoredSum` keeps one running integer for
 * each count of decimals and turns it into a Decimal only when it would overflow or when the total
 * is asked for.
 */
#include "platform/tables/engine/stored_values.h"

#include <algorithm>
#include <bit>

#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/tables/engine/bytes.h"

namespace orvak::tables {
namespace {

/// Decimal holds this many whole digits.
constexpr std::size_t maxWholeDigits = 20;

// True for empty text too, so a caller must check for itself that there is a digit at all.
bool onlyDigits(std::string_view text) {
    return std::ranges::all_of(text, isDigit);
}

/// The whole rule, for what the quick reading of the usual form leaves: a sign, digits, a point and digits, with
/// blanks before and blanks or zero bytes after.
std::optional<Decimal> strictNumber(std::string_view stored) {
    std::string_view text = withoutPadding(stored);
    while (text.starts_with(' ')) text.remove_prefix(1);
    if (text.empty()) return Decimal{};

    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // A lone "-" or "." leaves both parts empty and is refused by the size test alone. "5." and
    // ".5" pass, and are given the missing zero below.
    if (!onlyDigits(whole) || !onlyDigits(fraction) || whole.size() + fraction.size() == 0) return std::nullopt;

    while (whole.size() > 1 && whole.starts_with('0')) whole.remove_prefix(1);
    while (fraction.size() > static_cast<std::size_t>(Decimal::maxDecimals) && fraction.ends_with('0')) {
        fraction.remove_suffix(1);
    }
    if (whole.size() > maxWholeDigits || fraction.size() > static_cast<std::size_t>(Decimal::maxDecimals)) {
        return std::nullopt;
    }
    std::string exact{negative ? "-" : ""};
    exact.append(whole.empty() ? "0" : whole).append(".").append(fraction.empty() ? "0" : fraction);
    return Decimal::parse(exact);
}

/// The first byte that is not a blank. Numbers are stored right-aligned, so most of a wide field is blanks: they are
/// passed a word at a time.
const char* afterBlanks(const char* next, const char* end) {
    constexpr std::uint64_t blanks = 0x2020202020202020;
    constexpr int bitsInByte = 8;
    while (end - next >= static_cast<std::ptrdiff_t>(sizeof blanks)) {
        const std::uint64_t different = loadLittle<std::uint64_t>(next) ^ blanks;
        // The bytes were loaded little-endian, so the lowest bit that differs lies in the first
        // byte that is no blank. For "   12345" that is bit 24, and 24 / 8 skips three bytes.
        if (different != 0) return next + std::countr_zero(different) / bitsInByte;
        next += sizeof blanks;
    }
    while (next != end && *next == ' ') ++next;
    return next;
}

/// Reads the digits from `next` on into `digits`, and answers where they end. The caller has checked that there are
/// few enough of them.
const char* addDigits(const char* next, const char* end, std::int64_t& digits) {
    constexpr unsigned lastDigit = 9;
    for (; next != end; ++next) {
        // A byte below '0' wraps round to a huge unsigned value, so one comparison rules out both
        // sides.
        const unsigned digit = static_cast<unsigned char>(*next) - unsigned{'0'};
        if (digit > lastDigit) break;
        digits = digits * 10 + digit;
    }
    return next;
}

}  // namespace

std::string_view withoutPadding(std::string_view stored) {
    while (stored.ends_with(' ') || stored.ends_with('\0')) stored.remove_suffix(1);
    return stored;
}

bool isEmptyStored(std::string_view stored) {
    return withoutPadding(stored).empty();
}

std::optional<StoredDigits> readUsualNumber(std::string_view stored) {
    // Eighteen digits always fit in 64 bits, so `addDigits` needs no overflow check. A point
    // counts against the limit here, as the length is measured after the sign.
    constexpr std::size_t safeDigits = 18;
    const char* const end = stored.data() + stored.size();
    const char* next = afterBlanks(stored.data(), end);
    if (next == end) return std::nullopt;
    const bool negative = *next == '-';
    if (negative) ++next;
    if (static_cast<std::size_t>(end - next) > safeDigits) return std::nullopt;

    const char* const first = next;
    std::int64_t digits = 0;
    next = addDigits(next, end, digits);
    const bool anyWhole = next != first;
    int decimals = 0;
    if (next != end && *next == '.') {
        const char* const point = next;
        next = addDigits(next + 1, end, digits);
        // For "12.34" the digits run together to 1234, and the decimals are 5 - 2 - 1 = 2.
        decimals = static_cast<int>(next - point - 1);
    }
    // Whatever stops the digits early, such as a trailing blank, a letter or a second point, ends
    // up here and is left to the strict parser.
    if (next != end || (!anyWhole && decimals == 0)) return std::nullopt;
    return StoredDigits{negative ? -digits : digits, decimals};
}

std::optional<Decimal> readNumber(std::string_view stored) {
    // Reports read millions of these, so the usual form is read in 64 bits.
    if (const auto usual = readUsualNumber(stored)) return Decimal::scaled(usual->digits, usual->decimals);
    return strictNumber(stored);
}

void StoredSum::add(StoredDigits number) {
    std::int64_t& pending = pending_.at(static_cast<std::size_t>(number.decimals));
    std::int64_t sum = 0;
    // On overflow the old subtotal moves into `total_` and the subtotal starts again from this
    // number, so nothing is lost or counted twice.
    if (__builtin_add_overflow(pending, number.digits, &sum)) {
        total_ += Decimal::scaled(pending, number.decimals);
        sum = number.digits;
    }
    pending = sum;
}

Decimal StoredSum::total() const {
    Decimal total = total_;
    for (std::size_t decimals = 0; decimals < pending_.size(); ++decimals) {
        total += Decimal::scaled(pending_[decimals], static_cast<int>(decimals));
    }
    return total;
}

Decimal numberFrom(std::string_view stored) {
    return readNumber(stored).value_or(Decimal{});
}

std::optional<Date> readDate(std::string_view stored) {
    const Date date = Date::fromYmd(stored);
    if (!date.empty()) return date;
    // An empty date may mean blanks or nonsense, and this tells them apart. The length 3 is given
    // because the zero byte would otherwise end the set of characters early.
    if (stored.find_first_not_of(std::string_view{" 0\0", 3}) == std::string_view::npos) return Date{};
    return std::nullopt;
}

std::optional<bool> readLogical(std::string_view stored) {
    if (stored.size() != 1) return std::nullopt;
    switch (stored.front()) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
        case '?':
        case ' ':
        case '\0':
            return false;
        default:
            return std::nullopt;
    }
}

std::optional<std::string> storedNumber(Decimal number, int width, int decimals) {
    return columnNumber(number, width, decimals);
}

}  // namespace orvak::tables
