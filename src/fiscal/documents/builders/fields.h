#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/decimal.h"
#include "platform/xml/element.h"

// How values are written in fiscal documents.
namespace orvak::documents {

/// The longest name, street or town that the layouts take.
inline constexpr std::size_t nameWidth = 60;

/// "12.50"
std::string money(Decimal value);
/// As `money`, but zero is "0".
std::string moneyOrZero(Decimal value);
/// Adds the amount as a child of `group` when it is above zero.
void addPositive(xml::Element& group, std::string_view name, Decimal amount);

/// A free text as the layouts take it: printable Latin-1 on one line, trimmed, of at most `width` characters.
std::string fiscalText(std::string_view text, std::size_t width = nameWidth);

/// The digits of a telephone number, 6 to 14 as the layouts take them, without an extension or a second number;
/// empty when they cannot be one.
std::string phoneDigits(std::string_view phone);
/// The digits of a state registration; empty when they do not make one.
std::string registrationDigits(std::string_view registration);
/// Whether the text is exactly that many digits.
bool isDigits(std::string_view text, std::size_t count);

}  // namespace orvak::documents
