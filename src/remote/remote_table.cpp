/*
 * Turns filters and mapped rows into MySQL statements and runs them on a connection that it
 * borrows. Values travel as parameters, so the order in which they are collected must match the
 * order of the question marks in the text. The writes made of several statements stop at the first
 * error and open no transaction themselves: the caller must run them inside one if they are to
 * succeed or fail together.
 */
#include "remote/remote_table.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::remote {
namespace {

/// Names are the program's own; the quotes keep a name that is also a word of SQL (`desc`) a name.
std::string quotedName(std::string_view name) {
    return format("`{}`", name);
}

std::string columnList(const std::vector<std::string>& names) {
    std::vector<std::string> quoted;
    quoted.reserve(names.size());
    for (const std::string& name : names) quoted.push_back(quotedName(name));
    return join(quoted, ", ");
}

// Case is ignored, so a kept name matches its column however the map spells it.
bool isKept(std::span<const std::string> kept, const std::string& column) {
    return std::ranges::any_of(kept, [&](const std::string& name) { return equalIgnoringCase(name, column); });
}

}  // namespace

// An empty filter gives no WHERE at all, so the statement reaches the whole table.
// copyAllReceivables reads everything that way.
std::string whereClause(const Filter& filter) {
    std::vector<std::string> comparisons;
    for (const Condition& condition : filter) {
        if (condition.prefix) {
            comparisons.push_back(format("LEFT({}, {}) = ?", quotedName(condition.column), length(condition.value)));
        } else {
            comparisons.push_back(format("{} = ?", quotedName(condition.column)));
        }
    }
    return comparisons.empty() ? std::string{} : " WHERE " + join(comparisons, " AND ");
}

// One value for each condition, in the order in which whereClause writes its question marks.
std::vector<odbc::Cell> parametersOf(const Filter& filter) {
    std::vector<odbc::Cell> parameters;
    for (const Condition& condition : filter) parameters.emplace_back(condition.value);
    return parameters;
}

RemoteTable::RemoteTable(odbc::Connection& link, std::string table, ColumnMap map)
    : link_{link}, table_{std::move(table)}, map_{std::move(map)} {}

Result<odbc::Answer> RemoteTable::select(const Filter& filter, bool locking) const {
    const std::string statement =
        format("SELECT * FROM {}{}{}", quotedName(table_), whereClause(filter), locking ? " FOR UPDATE" : "");
    return link_.query(statement, parametersOf(filter));
}

Result<void> RemoteTable::upsert(const Filter& key, const tables::Row& row, std::span<const std::string> kept) {
    const Result<odbc::Answer> found = select(key);
    if (!found) return found.error();
    // A new row is inserted with all its mapped columns, the kept ones too. Keeping applies only
    // to a row that was already there.
    return found->rows.empty() ? insert(row) : update(key, row, kept);
}

Result<void> RemoteTable::deleteAndInsert(const Filter& key, const tables::Row& row) {
    if (Result<void> removed = remove(key, true); !removed) return removed;
    return insert(row);
}

Result<void> RemoteTable::replaceGroup(const Filter& group, std::span<const tables::Row> rows) {
    // The old rows must go first, or the delete would also take the new rows that belong to the
    // group. With no rows given, the group just ends up empty.
    if (Result<void> removed = remove(group); !removed) return removed;
    for (const tables::Row& row : rows) {
        if (Result<void> inserted = insert(row); !inserted) return inserted;
    }
    return {};
}

Result<void> RemoteTable::insert(const tables::Row& row) {
    // The statement depends only on the table and the map, so it is prepared at the first insert
    // and run again for later rows of this object.
    if (!inserting_) {
        const std::vector<std::string> names = map_.names();
        std::vector<std::string> marks(names.size(), "?");
        const std::string statement =
            format("INSERT INTO {} ({}) VALUES ({})", quotedName(table_), columnList(names), join(marks, ", "));
        Result<odbc::Statement> prepared = link_.prepare(statement);
        if (!prepared) return prepared.error();
        inserting_.emplace(std::move(*prepared));
    }
    return inserting_->run(map_.values(row));
}

Result<void> RemoteTable::update(const Filter& key, const tables::Row& row, std::span<const std::string> kept) {
    std::vector<std::string> assignments;
    std::vector<odbc::Cell> parameters;
    for (const MappedColumn& mapped : map_.columns()) {
        if (isKept(kept, mapped.column)) continue;
        assignments.push_back(format("{} = ?", quotedName(mapped.column)));
        parameters.push_back(cellOf(row, mapped.field));
    }
    // The key's values come last because WHERE follows SET. Kept columns have added neither an
    // assignment nor a value, so both lists stay in step.
    for (odbc::Cell& parameter : parametersOf(key)) parameters.push_back(std::move(parameter));
    const std::string statement =
        format("UPDATE {} SET {}{} LIMIT 1", quotedName(table_), join(assignments, ", "), whereClause(key));
    return link_.execute(statement, parameters);
}

Result<void> RemoteTable::remove(const Filter& filter, bool firstOnly) {
    const std::string statement =
        format("DELETE FROM {}{}{}", quotedName(table_), whereClause(filter), firstOnly ? " LIMIT 1" : "");
    return link_.execute(statement, parametersOf(filter));
}

}  // namespace orvak::remote
