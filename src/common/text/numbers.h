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

/// The number that a stored text holds (a note's weights), as the notes have always written it: with a comma, that is
/// the decimal point and the points are thousands ("1.500,5"); without one, a point is the decimal point ("12.5",
/// "1.500" one and a half). What follows the number is ignored; zero for no number.
Decimal numberStoredAsText(std::string_view text);
/// A number typed as Brazilians write it ("1.500" fifteen hundred), as such a text stores it: without its thousands
/// points ("1500"). What is no such number stays as typed.
std::string textOfTypedNumber(std::string_view typed);
/// The way back, for the user to see and type over: a stored decimal point becomes the comma ("1.500" is "1,500").
std::string typedNumberOfText(std::string_view stored);

/// The text's digits as a number with zeros in front: how tax numbers, postal codes and telephones go into files.
std::string zeroFilledDigits(std::string_view text, int width);

/// `conv_mes`: "Janeiro", "Fevereiro", "Marco" ...; empty for an empty date.
std::string_view monthName(Date date);

}  // namespace orvak::common
