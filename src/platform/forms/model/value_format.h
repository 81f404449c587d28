#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/forms/binding.h"

namespace orvak::forms::detail {

using Value = std::variant<std::string, Decimal, Date, int, bool>;

/// How a field's value is shown and typed.
struct ValueFormat {
    enum class Kind { text, masked, memo, number, integer, date, yesNo, check, options, dropDown };

    /// Typed character by character, rather than chosen.
    bool isTyped() const { return kind < Kind::yesNo; }
    bool isNumeric() const { return kind == Kind::number || kind == Kind::integer; }
    bool hasMask() const { return kind == Kind::masked || kind == Kind::date; }
    /// The characters that the value needs on the screen.
    int width() const;
    /// The decimals that a number takes: the picture's, and no more than any of its columns keeps.
    int decimalsTaken() const;
    /// Whether a number of the picture is also one that each of its columns keeps, neither cut nor rounded, and that
    /// makes no figure of it too wide.
    bool keeps(Decimal number) const;
    /// The value as it is shown while nobody types in it.
    std::string show(const Value& value) const;
    /// The characters of `text` that belong in the mask's positions, whether or not it holds the literals.
    std::u32string withoutLiterals(const std::string& text) const;

    Kind kind = Kind::text;
    /// Of a text, in characters; of a memo, in columns.
    int length = 0;
    std::string picture;
    /// Of a number: the table's column that keeps it, where the field says so.
    std::optional<StoredColumn> column;
    /// The other columns that the act writes the same value into.
    std::vector<StoredColumn> copiedInto;
    /// Whether each figure that the act computes from the value, and keeps or shows, would stand whole.
    std::vector<std::function<bool(Decimal)>> figures;
    std::vector<std::string> choices;
    bool upper = false;
    bool password = false;
    /// What a password shows for each character.
    char32_t passwordMark = U'•';
    bool bare = false;
    /// Of a mask: what is typed is an hour of the day, such as "08:30".
    bool timeOfDay = false;
};

/// Whether a mask's character is a position to type in, and not a literal.
bool isMaskPosition(char32_t symbol);

}  // namespace orvak::forms::detail
