/*
 * Pairs local table fields with remote column names and carries values both ways between a local
 * row and text cells. A map starts from a table's schema through `of`, is adjusted by the chained
 * `rename`, `drop` and `add`, and then serves for writing through `names` and `values` or for
 * reading through `fill`. `names` and `values` walk the same list, so the nth cell belongs to the
 * nth name, while `fill` looks each column up by name in the answer. `cellOf` and `valueOf` turn
 * one field into text and back.
 */
#include "remote/column_map.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::remote {
namespace {

using tables::FieldType;
using tables::Value;

/// A column's text as the field's value; a number or date that does not read as one is blank.
Value valueOf(const tables::FieldSpec& field, const std::string& text) {
    switch (field.type) {
        case FieldType::number:
            return Decimal::parse(text).value_or(Decimal{});
        case FieldType::date:
            return Date::fromIso(text);
        case FieldType::logical:
            return text == "1" || equalIgnoringCase(text, "T") || equalIgnoringCase(text, "true");
        default:
            return text;
    }
}

}  // namespace

ColumnMap ColumnMap::of(const tables::TableDef& table, std::string_view first, std::string_view last) {
    ColumnMap map;
    bool inside = first.empty();
    for (const tables::FieldSpec& field : table.fields) {
        // The start is tested before the push and the end after it, so both named fields are kept:
        // over a, b, c, d, the range b to c gives b and c. A `first` that matches no field gives
        // an empty map; a `last` that matches none runs to the end.
        if (!inside && equalIgnoringCase(field.name, first)) inside = true;
        if (inside) map.columns_.push_back({field, std::string{field.name}});
        if (!last.empty() && equalIgnoringCase(field.name, last)) break;
    }
    return map;
}

ColumnMap& ColumnMap::rename(std::string_view field, std::string_view column) {
    for (MappedColumn& mapped : columns_) {
        // Matched on the local field, not on the present column name, so a second rename of the
        // same field still finds it.
        if (equalIgnoringCase(mapped.field.name, field)) mapped.column = column;
    }
    return *this;
}

ColumnMap& ColumnMap::drop(std::string_view field) {
    std::erase_if(columns_, [&](const MappedColumn& mapped) { return equalIgnoringCase(mapped.field.name, field); });
    return *this;
}

ColumnMap& ColumnMap::add(const tables::FieldSpec& field, std::string_view column) {
    // Goes to the end, with no test for a field or column already mapped.
    columns_.push_back({field, std::string{column}});
    return *this;
}

const MappedColumn* ColumnMap::column(std::string_view name) const {
    const auto found = std::ranges::find_if(
        columns_, [&](const MappedColumn& mapped) { return equalIgnoringCase(mapped.column, name); });
    // Points into the map's own vector, so a later `add` or `drop` can leave it dangling.
    return found == columns_.end() ? nullptr : &*found;
}

std::vector<std::string> ColumnMap::names() const {
    std::vector<std::string> names;
    names.reserve(columns_.size());
    for (const MappedColumn& mapped : columns_) names.push_back(mapped.column);
    return names;
}

std::vector<odbc::Cell> ColumnMap::values(const tables::Row& row) const {
    std::vector<odbc::Cell> values;
    values.reserve(columns_.size());
    for (const MappedColumn& mapped : columns_) values.push_back(cellOf(row, mapped.field));
    return values;
}

Result<void> ColumnMap::fill(tables::Row& row, const odbc::Answer& answer, std::size_t index) const {
    const std::vector<odbc::Cell>& cells = answer.rows.at(index);
    Result<void> filled;
    for (const MappedColumn& mapped : columns_) {
        const int place = answer.columnOf(mapped.column);
        // A column missing from the answer, or a field missing from the row, is passed over
        // without a refusal.
        if (place < 0 || !row.has(mapped.field)) continue;
        const odbc::Cell& cell = cells[static_cast<std::size_t>(place)];
        if (!cell) {
            row.clear(mapped.field);
            continue;
        }
        if (mapped.field.type == FieldType::number) {
            // A blank is zero, as it always was; anything else must be the number that the field keeps.
            const std::optional<Decimal> number = isBlank(*cell) ? Decimal{} : Decimal::parse(trim(*cell));
            const tables::NumberField field{mapped.field.name, FieldType::number, mapped.field.width,
                                            mapped.field.decimals};
            if (!number || !row.fits(field, *number)) {
                // Only the first refusal is kept, while the loop goes on to set the remaining
                // fields.
                if (filled) {
                    filled =
                        refusal(number ? format("o valor {} não cabe no campo '{}'", number->toString(), mapped.column)
                                       : format("o valor [{}] do campo '{}' não é um número", *cell, mapped.column));
                }
                continue;
            }
        }
        row.setValue(mapped.field, valueOf(mapped.field, *cell));
    }
    return filled;
}

odbc::Cell cellOf(const tables::Row& row, const tables::FieldSpec& field) {
    const Value value = row.value(field);
    switch (field.type) {
        case FieldType::number:
            return value.number().toString(field.decimals);
        case FieldType::date: {
            const Date date = value.date();
            if (date.empty()) return std::nullopt;
            return date.iso();
        }
        case FieldType::logical:
            return std::string{value.logical() ? "1" : "0"};
        default:
            return value.text();
    }
}

}  // namespace orvak::remote
