/*
 * Converts a value of any type to the others, mostly by way of its text. `text()` calls another
 * conversion only for the type actually held, which keeps the mutual calls from looping.
 */
#include "platform/tables/value.h"

#include "platform/base/text.h"

namespace orvak::tables {

std::string Value::text() const {
    if (is<Decimal>()) return number().toString();
    if (is<Date>()) return trim(date().ymd());
    if (is<bool>()) return logical() ? "T" : "F";
    return std::get<std::string>(value_);
}

Decimal Value::number() const {
    if (is<Decimal>()) return std::get<Decimal>(value_);
    return Decimal::leading(text());
}

Date Value::date() const {
    if (is<Date>()) return std::get<Date>(value_);
    const std::string written = trim(text());
    // Digits alone are read as 20240131; anything else, such as 31/12/2023, is parsed, and gives
    // the empty date if that fails.
    return allDigits(written) ? Date::fromYmd(written) : Date::parse(written).value_or(Date{});
}

bool Value::logical() const {
    if (is<bool>()) return std::get<bool>(value_);
    return isOneOf(upper(trim(text())), {"T", "Y", ".T."});
}

bool Value::blank() const {
    if (is<Decimal>()) return number().isZero();
    if (is<bool>()) return !logical();
    return isBlank(text());
}

bool operator==(const Value& left, const Value& right) {
    // The type counts too: the number 1 and the text "1" are not equal.
    return left.value_ == right.value_;
}

}  // namespace orvak::tables
