#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/decimal.h"

// Text and numbers as a table file holds them.
namespace orvak::tables {

constexpr char liveMark = ' ';
constexpr char deletedMark = '*';

/// Some programs pad with zero bytes, which count as blanks.
std::string_view withoutPadding(std::string_view stored);

/// Zero for blanks, and for the stars that other programs write for an overflow.
Decimal numberFrom(std::string_view stored);

/// Right-aligned; nothing if it cannot be held. Zeros that say nothing give way to a tight width: 100 is "100.0" in
/// five characters with two decimals.
std::optional<std::string> storedNumber(Decimal number, int width, int decimals);

}  // namespace orvak::tables
