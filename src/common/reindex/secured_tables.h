#pragma once

#include <functional>
#include <map>
#include <span>

#include "common/stock/movement_sum.h"
#include "data/table_folders.h"

namespace orvak::common {

/// The tables of a maintenance job, all in exclusive use before the job changes the first of them.
class SecuredTables {
public:
    explicit SecuredTables(data::TableFolders folders) : folders_{std::move(folders)} {}

    /// Fails (`tables::isHeld`) when one of them is open elsewhere, and then with the refusal of one that may not be
    /// written now (`Table::writeRefusal`), so that the job stops before its first write. Those already secured stay
    /// so.
    Result<void> secure(std::span<const tables::TableDef* const> wanted);
    /// A table that was not secured is opened shared.
    tables::Table& operator[](const tables::TableDef& table);

    const data::TableFolders& folders() const { return folders_; }
    /// Which sale lines move goods, told by the sale headers in the job's folder (as secured, where they are), or by
    /// the lines' numbers alone where the folder has none.
    GoodsLines goodsLines();
    /// The company whose rows the job is about.
    const std::string& company() const { return folders_.naming.company; }

    /// Lets `change` at every row, and writes those that it changed.
    void repair(const tables::TableDef& table, const std::function<void(tables::Row&)>& change);
    /// Marks as deleted the rows that pass the test.
    void removeIf(const tables::TableDef& table, const std::function<bool(const tables::Row&)>& test);
    void remove(const tables::TableDef& table, std::span<const tables::Row> rows);

private:
    data::TableFolders folders_;
    std::map<const tables::TableDef*, tables::Table> open_;
};

}  // namespace orvak::common
