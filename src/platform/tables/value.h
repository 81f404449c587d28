#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/base/date.h"
#include "platform/base/decimal.h"

namespace orvak::tables {

/// The content of a field of any type, or a part of a key.
class Value {
public:
    Value() = default;
    Value(std::string text) : value_{std::move(text)} {}
    Value(std::string_view text) : value_{std::string{text}} {}
    Value(const char* text) : value_{std::string{text}} {}
    Value(Decimal number) : value_{number} {}
    Value(int number) : value_{Decimal{number}} {}
    Value(std::int64_t number) : value_{Decimal{number}} {}
    Value(Date date) : value_{date} {}
    Value(std::same_as<bool> auto logical) : value_{std::in_place_type<bool>, logical} {}

    /// `T` is std::string, Decimal, Date or bool.
    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }

    /// Each converts another type as its stored text would read ("12.50", "20240131", "T"), and is blank where that
    /// makes no sense.
    std::string text() const;
    Decimal number() const;
    Date date() const;
    bool logical() const;

    /// Empty text, zero, the empty date or false.
    bool blank() const;

    friend bool operator==(const Value& left, const Value& right);

private:
    std::variant<std::string, Decimal, Date, bool> value_;
};

}  // namespace orvak::tables
