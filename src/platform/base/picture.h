#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/decimal.h"

// Pictures say how a value is shown, one character of the picture for each character shown.
namespace orvak {

/// Shows a number right-aligned in a picture such as "999,999.99": "  1.234,50".
///
/// `9` and `#` are digit places, "," stands for the thousands separator and "." for the decimal comma; any other
/// character is shown as it is. The number is rounded to the picture's decimals, and a minus sign takes the place
/// before its first digit. A number too wide for the picture takes as many more whole places as it needs, grouped as
/// the picture groups them, so that the text grows: a figure shown or printed is never hidden behind asterisks.
[[nodiscard]] std::string formatNumber(Decimal value, std::string_view picture);

/// Whether `formatNumber` shows the number in the picture's own width. A file whose fields others read at fixed places
/// asks this first, and refuses what does not fit, naming it.
[[nodiscard]] bool fitsPicture(Decimal value, std::string_view picture);

/// The digit places after and before a number picture's decimal point.
[[nodiscard]] int pictureDecimals(std::string_view picture);
[[nodiscard]] int pictureWholeDigits(std::string_view picture);

/// Lays a text into a picture such as "99.999-999". Each `9`, `#`, `X`, `A`, `N` or `!` takes the text's next
/// character (a blank after its end; `!` in capitals); any other character is shown as it is.
[[nodiscard]] std::string formatText(std::string_view text, std::string_view picture);

/// Right-aligned in `width`, with a decimal comma and no thousands separators; a number too wide for `width` is shown
/// whole, wider.
[[nodiscard]] std::string formatFixed(Decimal value, std::size_t width, int decimals = 0);

/// The number as a table's numeric column of `width` characters and `decimals` decimals keeps it: right-aligned,
/// with a decimal point, rounded to `decimals`, and always with all of them: what the column keeps is what its declared
/// width and decimals allow, so that it can be listed, printed and copied as they say. Only a zero before the point
/// gives way: 0,5 is ".50" in three characters. Nothing when it does not fit: 100 in five characters with two
/// decimals.
[[nodiscard]] std::optional<std::string> columnNumber(Decimal value, int width, int decimals);
/// Whether such a column keeps the number as it is, neither cut nor rounded.
[[nodiscard]] bool columnKeeps(Decimal value, int width, int decimals);

/// As wide as it needs to be, with thousands separators: "1.234,50".
[[nodiscard]] std::string formatAmount(Decimal value, int decimals = 2);

}  // namespace orvak
