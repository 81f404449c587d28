#pragma once

#include <string>
#include <string_view>

#include "platform/base/date.h"
#include "platform/base/decimal.h"

// `StrNum` is digitsOnly() of platform/base/text.h.

namespace orvak::common {

/// The nearest whole number with zeros in front: 7 in five places is "00007". One that is too long is given whole.
std::string strzero(Decimal number, int width);

/// The same digits with the zeros behind: 45 in four places is "4500".
std::string strzero1(Decimal number, int width);

/// An amount as reports show it: "1.234,50".
std::string crz(Decimal amount);

/// `ValStr`: the number made of the text's digits, whatever stands between them; 0 when there is none.
Decimal valueOfDigits(std::string_view text);

/// The number that a text field holds, where users type one (a note's weights): as Brazilians write it, so that
/// "1.500" is fifteen hundred; what follows the number is ignored. A text stored before that was asked, with a decimal
/// point that cannot stand between thousands ("12.5"), is read with it as before. Zero for no number.
Decimal numberTypedAsText(std::string_view text);

/// The text's digits as a number with zeros in front: how tax numbers, postal codes and telephones go into files.
std::string zeroFilledDigits(std::string_view text, int width);

/// `conv_mes`: "Janeiro", "Fevereiro", "Marco" ...; empty for an empty date.
std::string_view monthName(Date date);

}  // namespace orvak::common
