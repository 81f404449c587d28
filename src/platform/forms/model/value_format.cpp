/*
 * Turns a field's value into the text on show, and tells what a number or a typed mask can hold.
 * The kind picks which alternative of the variant is read, so the two have to agree, or std::get
 * throws. Number limits combine the picture, the field's column and its copies, and the strictest
 * wins.
 */
#include "platform/forms/model/value_format.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/field.h"

namespace orvak::forms::detail {
namespace {

std::string showText(const ValueFormat& format, const std::string& value) {
    if (isBlank(value)) return {};
    if (format.password) return repeat(encodeUtf8(std::u32string(1, format.passwordMark)), length(trimRight(value)));
    const bool laidOut = format.kind == ValueFormat::Kind::masked && format.bare;
    const auto text = trimRight(laidOut ? formatText(value, format.picture) : value);
    return format.upper ? upper(text) : text;
}

}  // namespace

bool isMaskPosition(char32_t symbol) {
    return std::u32string_view{U"9#XAN!"}.find(symbol) != std::u32string_view::npos;
}

int ValueFormat::decimalsTaken() const {
    int taken = kind == Kind::integer ? 0 : pictureDecimals(picture);
    if (column) taken = std::min(taken, column->decimals);
    for (const StoredColumn& other : copiedInto) taken = std::min(taken, other.decimals);
    // A picture with 2 decimals, a column that keeps 3 and a copy that keeps 1 come to 1.
    return taken;
}

bool ValueFormat::keeps(Decimal number) const {
    if (!fitsPicture(number, picture)) return false;
    if (column && !columnKeeps(number, column->width, column->decimals)) return false;
    const auto keptIn = [&](const StoredColumn& other) { return columnKeeps(number, other.width, other.decimals); };
    const auto stands = [&](const auto& figure) { return figure(number); };
    // The figures come last, so they are called only with a number that the picture and the
    // columns can hold.
    return std::ranges::all_of(copiedInto, keptIn) && std::ranges::all_of(figures, stands);
}

int ValueFormat::width() const {
    std::size_t widest = std::max(static_cast<std::size_t>(length), orvak::length(picture));
    for (const auto& choice : choices) widest = std::max(widest, orvak::length(choice));
    return static_cast<int>(widest);
}

std::string ValueFormat::show(const Value& value) const {
    switch (kind) {
        case Kind::number:
            // A figure wider than the field's picture is shown whole: asterisks would hide an amount.
            return trim(formatNumber(std::get<Decimal>(value), picture));
        case Kind::integer:
            return trim(formatNumber(std::get<int>(value), picture));
        case Kind::date: {
            const Date& date = std::get<Date>(value);
            if (date.empty()) return {};
            return picture == twoDigitYearMask ? date.shortText() : date.toString();
        }
        case Kind::yesNo:
        case Kind::check:
            return std::get<bool>(value) ? "S" : "N";
        case Kind::options:
        case Kind::dropDown: {
            // A negative choice becomes a huge index, so the one bound covers both ends and shows
            // nothing.
            const auto index = static_cast<std::size_t>(std::get<int>(value));
            return index < choices.size() ? choices[index] : std::string{};
        }
        default:
            return showText(*this, std::get<std::string>(value));
    }
}

// With the picture "99:99", both "08:30" and "0830" give "0830": a literal is passed over only
// where the text has it at that spot, and never in a bare format. Characters left once the picture
// ends are dropped.
std::u32string ValueFormat::withoutLiterals(const std::string& text) const {
    const auto characters = decodeUtf8(text);
    std::u32string kept;
    std::size_t next = 0;
    for (const char32_t symbol : decodeUtf8(picture)) {
        if (next == characters.size()) break;
        if (isMaskPosition(symbol)) {
            kept += characters[next++];
        } else if (!bare && characters[next] == symbol) {
            ++next;
        }
    }
    // For a text of spaces the search gives npos, and npos + 1 is 0, so everything is erased.
    kept.erase(kept.find_last_not_of(U' ') + 1);
    return kept;
}

}  // namespace orvak::forms::detail
