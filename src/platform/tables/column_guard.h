#pragma once

#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "platform/tables/definition.h"
#include "platform/tables/row.h"

namespace orvak::tables {

/// Columns that the writes through an opening may not change, each with its refusal: those a right guards that the
/// user lacks. An opening that bears a guard refuses, before its first byte, a write that changes such a column of a
/// row, or appends a row in which it is not blank; a write that leaves it as it was passes. A TableFile hands its
/// guard to every opening made of it (`TableFile::guarded`).
class ColumnGuard {
public:
    struct Closed {
        const TableDef* table;
        std::string_view column;
        Error refusal;
    };

    explicit ColumnGuard(std::vector<Closed> closed) : closed_{std::move(closed)} {}

    /// Whether it closes any column of the table.
    bool guards(const TableDef& table) const;
    /// What it refuses of writing `row` into the table over `before`, or as a new row where that is null: nothing where
    /// it may be written. The writes ask it, and so may a job that judges all it will write before the first.
    const Error* refusal(const TableDef& table, const Row& row, const Row* before) const;

private:
    std::vector<Closed> closed_;
};

}  // namespace orvak::tables
