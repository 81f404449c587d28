#include "platform/base/picture.h"

#include <algorithm>
#include <optional>

#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak {
namespace {

constexpr auto npos = std::string_view::npos;

bool isDigitPlace(char place) {
    return place == '9' || place == '#';
}

/// Where a picture's whole part ends. A point that no digit place follows or precedes is a literal.
std::size_t decimalPointOf(std::string_view picture) {
    for (auto at = picture.find('.'); at != npos; at = picture.find('.', at + 1)) {
        const bool afterDigit = at > 0 && isDigitPlace(picture[at - 1]);
        const bool beforeDigit = at + 1 < picture.size() && isDigitPlace(picture[at + 1]);
        if (afterDigit || beforeDigit) return at;
    }
    return picture.size();
}

/// Fills the places before `end` from the right, and tells whether all of `whole` (sign and digits) went in.
bool fillWholePart(std::string& shown, std::size_t end, std::string whole) {
    const std::size_t firstPlace = shown.find_first_of("9#");
    for (std::size_t at = end; at-- > 0 && at >= firstPlace;) {
        char& place = shown[at];
        if (place != ',' && !isDigitPlace(place)) continue;
        if (whole.empty()) {
            place = ' ';
        } else if (place == ',' && whole != "-") {
            place = '.';
        } else {
            place = whole.back();
            whole.pop_back();
        }
    }
    return whole.empty();
}

std::string overflowed(std::string_view picture) {
    std::string shown{picture};
    for (char& place : shown) {
        if (isDigitPlace(place)) {
            place = '*';
        } else if (place == ',' || place == '.') {
            place = place == ',' ? '.' : ',';
        }
    }
    return shown;
}

/// Nothing when the number does not fit the picture.
std::optional<std::string> laidOut(Decimal value, std::string_view picture) {
    const auto parts = split(value.toString(pictureDecimals(picture)), '.');
    std::string whole = parts.front();
    // The zero before the comma gives way where the picture has no place for it.
    if (isOneOf(whole, {"0", "-0"}) && std::ssize(whole) > pictureWholeDigits(picture) && parts.size() > 1) {
        whole.pop_back();
    }

    std::string shown{picture};
    const std::size_t point = decimalPointOf(picture);
    if (!fillWholePart(shown, point, whole)) return std::nullopt;
    if (point == picture.size()) return shown;

    shown[point] = ',';
    std::string_view fraction = parts.size() > 1 ? std::string_view{parts.back()} : "";
    for (std::size_t at = point + 1; at < shown.size() && !fraction.empty(); ++at) {
        if (!isDigitPlace(shown[at])) continue;
        shown[at] = fraction.front();
        fraction.remove_prefix(1);
    }
    return shown;
}

}  // namespace

std::string formatNumber(Decimal value, std::string_view picture) {
    if (auto shown = laidOut(value, picture)) return *shown;
    std::size_t first = picture.find_first_of("9#");
    if (first == npos) return overflowed(picture);
    // A picture of decimals alone takes its whole places before its point.
    const std::size_t point = decimalPointOf(picture);
    first = std::min(first, point);
    const std::size_t wholeEnd = first == point ? point : picture.substr(0, point).find_last_of("9#") + 1;
    const bool grouped = picture.substr(first, wholeEnd - first).find(',') != npos;
    // The whole part takes one more place at a time, grouped as the picture groups it, until the number fits.
    for (int places = pictureWholeDigits(picture) + 1; places <= 40; ++places) {
        std::string whole;
        for (int at = 0; at < places; ++at) {
            if (grouped && at > 0 && at % 3 == 0) whole.insert(0, 1, ',');
            whole.insert(0, 1, '9');
        }
        const std::string wider = std::string{picture.substr(0, first)} + whole + std::string{picture.substr(wholeEnd)};
        if (auto shown = laidOut(value, wider)) return *shown;
    }
    return overflowed(picture);
}

bool fitsPicture(Decimal value, std::string_view picture) {
    return laidOut(value, picture).has_value();
}

int pictureDecimals(std::string_view picture) {
    return static_cast<int>(std::ranges::count_if(picture.substr(decimalPointOf(picture)), isDigitPlace));
}

int pictureWholeDigits(std::string_view picture) {
    return static_cast<int>(std::ranges::count_if(picture.substr(0, decimalPointOf(picture)), isDigitPlace));
}

std::string formatText(std::string_view text, std::string_view picture) {
    constexpr std::u32string_view places = U"9#XAN!";
    const std::u32string plain = decodeUtf8(text);
    const std::u32string capitals = decodeUtf8(upper(text));
    std::u32string shown = decodeUtf8(picture);
    std::size_t next = 0;
    for (char32_t& place : shown) {
        if (places.find(place) == npos) continue;
        const std::u32string& source = place == U'!' ? capitals : plain;
        place = next < source.size() ? source[next++] : U' ';
    }
    return encodeUtf8(shown);
}

std::string formatFixed(Decimal value, std::size_t width, int decimals) {
    const std::string text = replaceAll(value.toString(decimals), ".", ",");
    return text.size() > width ? text : padLeft(text, width);
}

std::optional<std::string> columnNumber(Decimal value, int width, int decimals) {
    std::string text = value.toString(decimals);
    // A zero before the point says nothing and may go; a decimal never does.
    if (std::ssize(text) > width && (text.starts_with("0.") || text.starts_with("-0."))) text.erase(text.find('0'), 1);
    if (std::ssize(text) > width) return std::nullopt;
    return text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
}

bool columnKeeps(Decimal value, int width, int decimals) {
    return value.rounded(decimals) == value && columnNumber(value, width, decimals).has_value();
}

std::string formatAmount(Decimal value, int decimals) {
    const std::string fraction = decimals > 0 ? "." + repeat("9", static_cast<std::size_t>(decimals)) : "";
    return trimLeft(formatNumber(value, "9,999,999,999,999,999,999,999" + fraction));
}

}  // namespace orvak
