#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/date.h"
#include "platform/base/decimal.h"

// The one writer of SINTEGRA's fixed-width records: each register is a table of columns, and a line is its values
// laid into them. A value never pushes the line out of its columns: text is cut at its width, and a number's digits
// keep their last ones (a note number of seven digits keeps its last six). An amount or quantity is never cut: one
// wider than its field is refused, naming the register, the field and the note.
namespace orvak::fiscalfiles {

enum class Form {
    digits,  ///< N: digits only, zeros on the left
    figure,  ///< N holding an amount or quantity: as digits, but refused rather than cut
    text,    ///< X: blanks on the right
};

struct Column {
    std::string_view name;
    int width;
    Form form;
};

using Layout = std::span<const Column>;

/// The record type followed by the values in their columns. There must be one value for each column. Throws a
/// refusal for a figure wider than its field.
std::string writeRecord(std::string_view type, Layout layout, std::span<const std::string> values);

/// An amount in cents, rounded to the cent, without sign: 12,345 gives "1235".
std::string centsOf(Decimal amount);
/// A quantity in thousandths.
std::string thousandthsOf(Decimal quantity);
/// A rate rounded to a whole percent and followed by "00": 17 gives "1700", 0 gives "0000".
std::string rateText(Decimal rate);
/// A state registration: "ISENTO" when it holds no digit, or when it begins with that word; else its digits.
std::string registrationText(std::string_view registration);

}  // namespace orvak::fiscalfiles
