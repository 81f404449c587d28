#include "platform/tables/engine/stored_values.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::tables {

std::string_view withoutPadding(std::string_view stored) {
    while (stored.ends_with(' ') || stored.ends_with('\0')) stored.remove_suffix(1);
    return stored;
}

Decimal numberFrom(std::string_view stored) {
    // Reports sum millions of these, so the usual form is read here in 64 bits.
    constexpr std::size_t safeDigits = 18;
    const char* next = stored.data();
    const char* const end = next + stored.size();
    while (next != end && *next == ' ') ++next;
    const bool negative = next != end && *next == '-';
    if (negative) ++next;
    if (static_cast<std::size_t>(end - next) > safeDigits) return Decimal::leading(stored);

    std::int64_t digits = 0;
    int decimals = 0;
    for (; next != end && isDigit(*next); ++next) digits = digits * 10 + (*next - '0');
    if (next != end && *next == '.') {
        for (++next; next != end && isDigit(*next); ++next, ++decimals) digits = digits * 10 + (*next - '0');
    }
    if (next != end) return Decimal::leading(stored);
    return Decimal::scaled(negative ? -digits : digits, decimals);
}

std::optional<std::string> storedNumber(Decimal number, int width, int decimals) {
    std::string text = number.toString(decimals);
    const auto tooWide = [&] { return std::ssize(text) > width; };
    if (tooWide() && decimals > 0) {
        if (text.starts_with("0.") || text.starts_with("-0.")) text.erase(text.find('0'), 1);
        while (tooWide() && text.ends_with('0')) text.pop_back();
        if (text.ends_with('.')) text.pop_back();
    }
    if (tooWide()) return std::nullopt;
    return text.insert(0, width - text.size(), ' ');
}

}  // namespace orvak::tables
