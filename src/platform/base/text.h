#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Helpers for UTF-8 text. Widths and positions count characters, not bytes, and positions start at 0.
namespace orvak {

[[nodiscard]] std::size_t length(std::string_view text);
[[nodiscard]] std::string left(std::string_view text, std::size_t count);
[[nodiscard]] std::string right(std::string_view text, std::size_t count);
/// What there is of `count` characters from `start` on.
[[nodiscard]] std::string mid(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);

/// The three pads give exactly `width` characters: a longer text loses its end.
[[nodiscard]] std::string padRight(std::string_view text, std::size_t width, char fill = ' ');
[[nodiscard]] std::string padLeft(std::string_view text, std::size_t width, char fill = ' ');
[[nodiscard]] std::string padCenter(std::string_view text, std::size_t width, char fill = ' ');
[[nodiscard]] std::string spaces(std::size_t count);
[[nodiscard]] std::string repeat(std::string_view text, std::size_t times);

/// Blanks are spaces, tabs and line ends.
[[nodiscard]] std::string trim(std::string_view text);
[[nodiscard]] std::string trimLeft(std::string_view text);
[[nodiscard]] std::string trimRight(std::string_view text);
[[nodiscard]] bool isBlank(std::string_view text);

/// Accented Latin letters change case too.
[[nodiscard]] std::string upper(std::string_view text);
[[nodiscard]] std::string lower(std::string_view text);
[[nodiscard]] bool equalIgnoringCase(std::string_view one, std::string_view other);
/// The Latin letters with accents, cedillas and tildes become their plain ones: "Vitória" gives "Vitoria".
[[nodiscard]] std::string withoutAccents(std::string_view text);
[[nodiscard]] bool contains(std::string_view text, std::string_view part);
[[nodiscard]] bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices);
[[nodiscard]] std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

[[nodiscard]] constexpr bool isDigit(char character) {
    return character >= '0' && character <= '9';
}
/// True for one digit or more, and nothing else.
[[nodiscard]] bool allDigits(std::string_view text);
/// "29.100-000" gives "29100000".
[[nodiscard]] std::string digitsOnly(std::string_view text);
/// The whole number that a text begins with, after blanks; 0 when there is none or it is beyond 64 bits.
[[nodiscard]] std::int64_t leadingInteger(std::string_view text);
/// `zeroPadded(42, 5)` is "00042". A wider number is given whole.
[[nodiscard]] std::string zeroPadded(std::int64_t number, std::size_t width);

/// Every piece between separators, empty ones too.
[[nodiscard]] std::vector<std::string> split(std::string_view text, char separator);
/// Lines ended by CR LF, LF or CR, without their ends. The last line needs none.
[[nodiscard]] std::vector<std::string> splitLines(std::string_view text);
[[nodiscard]] std::string join(std::span<const std::string> pieces, std::string_view separator);
/// Lines of at most `width` characters, broken between words where that is possible.
[[nodiscard]] std::vector<std::string> wrapWords(std::string_view text, std::size_t width);

}  // namespace orvak
