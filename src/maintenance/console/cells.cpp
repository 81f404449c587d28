/*
 * Turns a table field into one line of text, and typed text back into a value of the field's type.
 * Screen cells and statement literals are read along one path and differ only in how a number is
 * written. What does not fit the field comes back as an error that names it. A filled secret field
 * shows a mask, and a text holding part of that mask is refused on the way back.
 */
#include "maintenance/console/cells.h"

#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::maintenance {
namespace {

using tables::FieldSpec;
using tables::FieldType;
using tables::Value;

constexpr int dateWidth = 10;
constexpr int logicalWidth = 3;
constexpr int memoWidth = 40;

/// A cell takes a number as it shows one; a statement's literal, as its language writes it.
enum class Writing { cell, statement };

std::optional<Value> readNumber(const FieldSpec& field, const std::string& typed, Writing writing) {
    // As a cell "1.500" is 1500; as a statement's literal it is 1.5, and "12,5" becomes "12.5"
    // before it is parsed.
    const auto written =
        writing == Writing::cell ? Decimal::parseLocal(typed) : Decimal::parse(replaceAll(typed, ",", "."));
    // An empty text stands for zero, whatever the parser makes of it.
    const auto number = typed.empty() ? Decimal{} : written;
    // Only what the column keeps whole, at its width with all its decimals: the technician is told of the rest.
    if (!number || !columnKeeps(*number, field.width, field.decimals)) return std::nullopt;
    return *number;
}

std::optional<Value> readLogical(const std::string& typed) {
    if (isOneOf(typed, {".T.", "T", "S"})) return true;
    // The caller has trimmed and uppercased the text, so " n " arrives as "N"; an empty one is
    // false.
    if (isOneOf(typed, {".F.", "F", "N", ""})) return false;
    return std::nullopt;
}

std::optional<Value> read(const FieldSpec& field, std::string_view typed, Writing writing) {
    switch (field.type) {
        case FieldType::number:
            return readNumber(field, trim(typed), writing);
        case FieldType::date:
            return Date::parse(typed);
        case FieldType::logical:
            return readLogical(upper(trim(typed)));
        case FieldType::text:
            // Trailing spaces do not count against the width: "AB   " fits a column of two.
            if (std::cmp_greater(length(trimRight(typed)), field.width)) return std::nullopt;
            return trimRight(typed);
        default:
            return typed;
    }
}

}  // namespace

bool isSecret(const FieldSpec& field) {
    // A name added here is masked by showCell from then on, and readValue refuses the mask's
    // character in it.
    return isOneOf(field.name, {"senha", "ftpsenha", "ftpsenhas", "conexao", "em7", "tokennf", "pincode", "itoken"});
}

std::string showCell(const tables::Row& row, const FieldSpec& field) {
    const Value value = row.value(field);
    // A blank secret is not masked, so the technician can tell that none is filled in.
    if (isSecret(field) && !value.blank()) return std::string{hiddenSecret};
    switch (field.type) {
        case FieldType::number:
            return trim(formatFixed(value.number(), field.width, field.decimals));
        case FieldType::date:
            return value.blank() ? "" : value.date().toString();
        case FieldType::logical:
            return value.logical() ? ".T." : ".F.";
        case FieldType::general:
            return value.blank() ? "" : "(objeto)";
        default:
            // The lines of a memo are joined by spaces, which keeps the cell on one line.
            return join(splitLines(value.text()), " ");
    }
}

namespace {

Result<Value> readValue(const FieldSpec& field, std::string_view typed, Writing writing) {
    // Part of the mask means that it was edited in place of the secret, which must be typed whole.
    const bool masked = isSecret(field) && contains(typed, left(hiddenSecret, 1));
    if (const auto value = read(field, typed, writing); value && !masked) return *value;
    return Error{ErrorNumber::dataTypeMismatch, format("Valor inválido para o campo {}", upper(field.name))};
}

}  // namespace

Result<Value> readCell(const FieldSpec& field, std::string_view typed) {
    return readValue(field, typed, Writing::cell);
}

Result<Value> readLiteral(const FieldSpec& field, std::string_view written) {
    return readValue(field, written, Writing::statement);
}

int cellWidth(const FieldSpec& field) {
    if (field.isMemo()) return memoWidth;
    if (field.type == FieldType::date) return dateWidth;
    return field.type == FieldType::logical ? logicalWidth : field.width;
}

}  // namespace orvak::maintenance
