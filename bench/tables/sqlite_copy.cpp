#include "sqlite_copy.h"

#include <stdexcept>
#include <vector>

#include <sqlite3.h>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::bench {
namespace {

using tables::FieldType;

sqlite3* openDatabase(const std::string& nativePath) {
    sqlite3* database = nullptr;
    if (sqlite3_open(nativePath.c_str(), &database) != SQLITE_OK) throw std::runtime_error{"cannot open " + nativePath};
    return database;
}

std::string conditionOf(const tables::Condition& condition) {
    const std::vector<std::string> texts{condition.anyOf.begin(), condition.anyOf.end()};
    return format("[{}] {} IN ('{}')", condition.field.name, condition.negated ? "NOT" : "", join(texts, "','"));
}

}  // namespace

SqliteCopy::SqliteCopy(const std::string& nativePath, const tables::TableDef& table)
    : table_{table},
      database_{openDatabase(nativePath), sqlite3_close},
      insert_{nullptr, sqlite3_finalize},
      find_{nullptr, sqlite3_finalize} {
    std::vector<std::string> columns;
    for (const tables::FieldSpec& field : table.fields) {
        columns.push_back(format("[{}] {}", field.name, field.type == FieldType::number ? "NUMERIC" : "TEXT"));
    }
    execute("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL");
    execute(format("CREATE TABLE {} ({})", table.name, join(columns, ", ")));
    insert_ = prepare(format("INSERT INTO {} VALUES (?{})", table.name, repeat(", ?", columns.size() - 1)));
}

void SqliteCopy::check(bool succeeded) const {
    if (!succeeded) throw std::runtime_error{sqlite3_errmsg(database_.get())};
}

void SqliteCopy::execute(const std::string& sql) {
    check(sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
}

SqliteCopy::Statement SqliteCopy::prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(database_.get(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK);
    return {statement, sqlite3_finalize};
}

void SqliteCopy::insert(const tables::Row& row) {
    int parameter = 0;
    for (const tables::FieldSpec& field : table_.fields) {
        const tables::Value value = row.value(field);
        if (field.type == FieldType::number) {
            sqlite3_bind_double(insert_.get(), ++parameter, value.number().toDouble());
        } else {
            sqlite3_bind_text(insert_.get(), ++parameter, value.text().c_str(), -1, SQLITE_TRANSIENT);
        }
    }
    check(sqlite3_step(insert_.get()) == SQLITE_DONE);
    sqlite3_reset(insert_.get());
}

void SqliteCopy::createIndex(const tables::IndexDef& index) {
    std::vector<std::string> key;
    for (const tables::KeyPart& part : index.key) {
        const std::string column = format("[{}]", part.field.name);
        key.push_back(part.left > 0 ? format("substr({}, 1, {})", column, part.left) : column);
    }
    std::vector<std::string> conditions;
    for (const tables::Condition& condition : index.conditions) conditions.push_back(conditionOf(condition));
    execute(format("CREATE INDEX {} ON {} ({}) {} {}", index.name, table_.name, join(key, ", "),
                   conditions.empty() ? "" : "WHERE", join(conditions, " AND ")));
}

double SqliteCopy::sum(const tables::NumberField& field) {
    const Statement query = prepare(format("SELECT sum([{}]) FROM {}", field.name, table_.name));
    check(sqlite3_step(query.get()) == SQLITE_ROW);
    return sqlite3_column_double(query.get(), 0);
}

double SqliteCopy::find(const tables::TextField& key, const std::string& text, const tables::NumberField& field) {
    if (!find_)
        find_ = prepare(
            format("SELECT [{}] FROM {} WHERE [{}] = ? ORDER BY rowid LIMIT 1", field.name, table_.name, key.name));
    sqlite3_bind_text(find_.get(), 1, text.c_str(), -1, SQLITE_STATIC);
    check(sqlite3_step(find_.get()) == SQLITE_ROW);
    const double value = sqlite3_column_double(find_.get(), 0);
    sqlite3_reset(find_.get());
    return value;
}

}  // namespace orvak::bench
