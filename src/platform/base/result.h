#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/base/error.h"

namespace orvak {

/// A value, or the expected failure that stands in its place. Reaching for the value of a failure throws its Error,
/// so a failure that nobody handled still ends at the error handler.
template <typename T = void>
class [[nodiscard]] Result {
public:
    template <typename From = T>
    requires(std::convertible_to<From, T> && !std::same_as<std::remove_cvref_t<From>, Error> &&
             !std::same_as<std::remove_cvref_t<From>, Result>) Result(From&& value)
        : value_(std::in_place, std::forward<From>(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    /// Only for a failure.
    [[nodiscard]] const Error& error() const { return error_.value(); }

    void orThrow() const {
        if (error_) throw Error(*error_);
    }

    T& value() & {
        orThrow();
        return *value_;
    }
    const T& value() const& {
        orThrow();
        return *value_;
    }
    T value() && { return std::move(value()); }
    [[nodiscard]] T valueOr(T fallback) const& { return value_.value_or(std::move(fallback)); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T operator*() && { return std::move(value()); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::optional<T> value_;
    std::optional<Error> error_;
};

/// Success (`return {};`) or an expected failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }

    /// Only for a failure.
    [[nodiscard]] const Error& error() const { return error_.value(); }

    void orThrow() const {
        if (error_) throw Error(*error_);
    }

private:
    std::optional<Error> error_;
};

}  // namespace orvak
