#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/odbc/connection.h"
#include "platform/tables/definition.h"
#include "platform/tables/row.h"

namespace orvak::remote {

/// One column that a copy writes or reads: the local field and the remote column that stands for it.
struct MappedColumn {
    tables::FieldSpec field;
    std::string column;
};

/// Which local fields travel to which remote columns. A map is made from the local table's schema, in its order, and
/// changed by the few columns that the remote tables name or leave otherwise.
class ColumnMap {
public:
    /// Every field of the table, from `first` to `last` (both included; empty for the ends), under its own name.
    static ColumnMap of(const tables::TableDef& table, std::string_view first = {}, std::string_view last = {});

    /// The field travels under another name: `desc` as `desc1`.
    ColumnMap& rename(std::string_view field, std::string_view column);
    /// The field does not travel at all.
    ColumnMap& drop(std::string_view field);
    /// A field that the local table does not have, or has elsewhere: `int1` as `Xint1`.
    ColumnMap& add(const tables::FieldSpec& field, std::string_view column);

    std::span<const MappedColumn> columns() const { return columns_; }
    /// Null when the map has no such column.
    const MappedColumn* column(std::string_view name) const;
    std::vector<std::string> names() const;

    /// The row's values in the map's order: NULL for an empty date, trimmed text, numbers with a point.
    std::vector<odbc::Cell> values(const tables::Row& row) const;
    /// Sets every mapped field that `row` has from the answer's row; a NULL makes the field blank. A value that is no
    /// number for a number field, or one that the field cannot keep, leaves that field as it was and is answered,
    /// naming the column; the other fields are set all the same, so that the caller can name the row it refuses.
    [[nodiscard]] Result<void> fill(tables::Row& row, const odbc::Answer& answer, std::size_t index) const;

private:
    std::vector<MappedColumn> columns_;
};

/// The one value of a field, as a column takes it.
odbc::Cell cellOf(const tables::Row& row, const tables::FieldSpec& field);

}  // namespace orvak::remote
