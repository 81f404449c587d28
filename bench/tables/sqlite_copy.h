#pragma once

#include <memory>
#include <string>

#include "platform/tables/row.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orvak::bench {

/// The yardstick: a table of the schema in SQLite, with a rollback journal and full syncs.
class SqliteCopy {
public:
    SqliteCopy(const std::string& nativePath, const tables::TableDef& table);

    void execute(const std::string& sql);
    void insert(const tables::Row& row);
    void createIndex(const tables::IndexDef& index);
    double sum(const tables::NumberField& field);
    /// That field of the first row whose `key` is the text. Each call must name the same two fields.
    double find(const tables::TextField& key, const std::string& text, const tables::NumberField& field);

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    Statement prepare(const std::string& sql);
    void check(bool succeeded) const;

    const tables::TableDef& table_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    Statement insert_;
    Statement find_;
};

}  // namespace orvak::bench
