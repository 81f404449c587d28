#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/date.h"
#include "platform/base/decimal.h"

// Text, numbers, dates and logicals as a table file holds them.
namespace orvak::tables {

constexpr char liveMark = ' ';
constexpr char deletedMark = '*';

/// Some programs pad with zero bytes, which count as blanks.
std::string_view withoutPadding(std::string_view stored);
/// Only blanks or zero bytes: a field that was never written.
bool isEmptyStored(std::string_view stored);

/// A number as it is usually stored, before it is made a Decimal: `digits` hundredths for `decimals` 2.
struct StoredDigits {
    std::int64_t digits = 0;
    int decimals = 0;
};
/// The usual form only: a sign, at most 18 digits and a point, after blanks. Nothing for blanks or anything else,
/// which `readNumber` reads.
std::optional<StoredDigits> readUsualNumber(std::string_view stored);

/// Adds numbers exactly, making a Decimal of those with the same decimals only once in a while: totals read millions.
class StoredSum {
public:
    void add(StoredDigits number);
    void add(Decimal number) { total_ += number; }
    Decimal total() const;

private:
    std::array<std::int64_t, Decimal::maxDecimals + 1> pending_{};
    Decimal total_;
};

/// The number that a numeric field holds, zero for blanks. Nothing for bytes that are no number (stars, "1X3", "1e3")
/// and for a number that a Decimal cannot hold exactly.
std::optional<Decimal> readNumber(std::string_view stored);
/// As `readNumber`, with zero for what is no number: index keys are made of every row, however spoilt.
Decimal numberFrom(std::string_view stored);
/// The empty date for blanks and zeros; nothing for anything else that is no date.
std::optional<Date> readDate(std::string_view stored);
/// False for a blank and for "?", which stands for unknown; nothing for what is neither T, F, Y nor N.
std::optional<bool> readLogical(std::string_view stored);

/// Right-aligned; nothing if it cannot be held. Zeros that say nothing give way to a tight width: 100 is "100.0" in
/// five characters with two decimals.
std::optional<std::string> storedNumber(Decimal number, int width, int decimals);

}  // namespace orvak::tables
