#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/station/station.h"

namespace orvak::maintenance {

/// One value that the console asks for before it runs a procedure.
struct Argument {
    /// A `secret` is a text shown as dots while it is typed, such as a password.
    enum class Kind { text, number, date, secret };

    std::string_view caption;
    Kind kind = Kind::text;
    /// A text's most characters.
    int length = 30;
    /// A number's picture.
    std::string_view picture = "9,999,999.99";
};

/// What the technician typed for a procedure's arguments, in their order. Asking a value for another kind than its
/// argument's throws.
class Answers {
public:
    using Value = std::variant<std::string, Decimal, Date>;

    Answers() = default;
    explicit Answers(std::vector<Value> values) : values_{std::move(values)} {}

    const std::string& text(std::size_t position) const { return std::get<std::string>(values_.at(position)); }
    Decimal number(std::size_t position) const { return std::get<Decimal>(values_.at(position)); }
    Date date(std::size_t position) const { return std::get<Date>(values_.at(position)); }

private:
    std::vector<Value> values_;
};

/// Something that the console's `DO` runs by name: a job that nothing else calls, or a support tool. It throws when it
/// fails, and answers the lines that the console prints, if any. A refusal that it throws (`isExpectedRefusal`) reaches
/// the technician as it would reach any user: in the message box titled as the program, with one OK.
class Procedure {
public:
    using Plain = void (*)(common::Station&);
    using Asking = std::string (*)(common::Station&, const Answers&);

    constexpr Procedure(std::string_view name, std::string_view purpose, Plain run)
        : name{name}, purpose{purpose}, run_{run} {}
    constexpr Procedure(std::string_view name, std::string_view purpose, std::span<const Argument> arguments,
                        Asking run)
        : name{name}, purpose{purpose}, arguments{arguments}, run_{run} {}

    std::string run(common::Station& station, const Answers& answers) const;

    std::string_view name;
    std::string_view purpose;
    std::span<const Argument> arguments;

private:
    std::variant<Plain, Asking> run_;
};

/// Whether a procedure's failure is one of its expected answers to the user (a business rule's "no", a row held at
/// another station, or the user giving up), which the console shows in the user's message box rather than as an
/// error of its own.
bool isExpectedRefusal(const Error& failure);

/// Whether a procedure's failure is an outside component's, which no procedure catches: it goes past the console to
/// the error handler, which tells what the table of errors says of it, after which the console goes on.
bool isLeftToTheErrorHandler(const Error& failure);

/// The procedures that a console offers, each under a name of its own.
using Procedures = std::span<const Procedure>;

}  // namespace orvak::maintenance
