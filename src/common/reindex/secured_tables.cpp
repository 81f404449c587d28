/*
 * Keeps a job's open tables in one map, so that each is opened once and then shared by all the
 * repairs. `secure` fills the map with exclusive tables; `operator[]` finds them there or adds a
 * shared one. The repair and removal helpers reach their tables through that operator and throw
 * when a write fails.
 */
#include "common/reindex/secured_tables.h"

#include "data/tables/notasaid.h"

namespace orvak::common {

using tables::Row;
using tables::Table;
using tables::TableDef;

Result<void> SecuredTables::secure(std::span<const TableDef* const> wanted) {
    for (const TableDef* definition : wanted) {
        // A table that `operator[]` has already opened shared is also skipped and stays shared, so
        // secure the tables before using any.
        if (open_.contains(definition)) continue;
        Result<Table> table = folders_.file(*definition).openExclusive();
        if (!table) return table.error();
        open_.emplace(definition, std::move(*table));
    }
    // Only once all are held: a table that is fenced off does not hide one that another station holds.
    for (const TableDef* definition : wanted) {
        if (const std::optional<Error>& refused = open_.at(definition).writeRefusal()) return *refused;
    }
    return {};
}

Table& SecuredTables::operator[](const TableDef& table) {
    const auto found = open_.find(&table);
    if (found != open_.end()) return found->second;
    // Adding to a `std::map` moves no other entry, so references handed out earlier remain valid.
    return open_.emplace(&table, folders_.file(table).open()).first->second;
}

GoodsLines SecuredTables::goodsLines() {
    if (!open_.contains(&data::notasaid::table) && !folders_.file(data::notasaid::table).exists()) return {};
    return GoodsLines{(*this)[data::notasaid::table]};
}

void SecuredTables::repair(const TableDef& table, const std::function<void(Row&)>& change) {
    Table& opened = (*this)[table];
    opened.updateAll(opened.rows(), change).orThrow();
}

void SecuredTables::removeIf(const TableDef& table, const std::function<bool(const Row&)>& test) {
    // Gathers the rows first, so that nothing is deleted while the table is still being read.
    std::vector<Row> doomed;
    for (const Row& row : (*this)[table].rows()) {
        if (test(row)) doomed.push_back(row);
    }
    remove(table, doomed);
}

void SecuredTables::remove(const TableDef& table, std::span<const Row> rows) {
    if (rows.empty()) return;
    Table& opened = (*this)[table];
    opened.batch([&] {
        for (const Row& row : rows) opened.remove(row).orThrow();
    });
}

}  // namespace orvak::common
