#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/odbc/connection.h"
#include "remote/column_map.h"

namespace orvak::remote {

/// A comparison of a remote column with a value, which travels as a parameter of the statement.
struct Condition {
    std::string column;
    std::string value;
    /// The column begins with the value, in place of equalling it.
    bool prefix = false;
};
using Filter = std::vector<Condition>;

/// One table of the remote database, through one connection: its rows are selected by a filter and written through a
/// column map. Table and column names come from the program; every value goes as a parameter.
class RemoteTable {
public:
    RemoteTable(odbc::Connection& link, std::string table, ColumnMap map);

    const ColumnMap& map() const { return map_; }

    /// All columns of the rows that pass every condition; `locking` reads them for update.
    Result<odbc::Answer> select(const Filter& filter, bool locking = false) const;

    /// The three ways of writing that the copies have. Each changes only the mapped columns.
    /// Changes the first row of the key, or adds the row where the key has none. `kept` columns stay as they were.
    Result<void> upsert(const Filter& key, const tables::Row& row, std::span<const std::string> kept = {});
    /// Deletes the first row of the key, if any, and adds the row.
    Result<void> deleteAndInsert(const Filter& key, const tables::Row& row);
    /// Deletes every row of the group, and adds the rows.
    Result<void> replaceGroup(const Filter& group, std::span<const tables::Row> rows);

    Result<void> insert(const tables::Row& row);
    Result<void> update(const Filter& key, const tables::Row& row, std::span<const std::string> kept = {});
    /// `firstOnly`: only the first row of those that pass.
    Result<void> remove(const Filter& filter, bool firstOnly = false);

private:
    odbc::Connection& link_;
    std::string table_;
    ColumnMap map_;
    std::optional<odbc::Statement> inserting_;
};

/// The SQL text of the filter: "WHERE `a` = ? AND LEFT(`b`, 7) = ?", and its parameters.
std::string whereClause(const Filter& filter);
std::vector<odbc::Cell> parametersOf(const Filter& filter);

}  // namespace orvak::remote
