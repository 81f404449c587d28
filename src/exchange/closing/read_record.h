#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/reindex/secured_tables.h"
#include "platform/base/result.h"

namespace orvak::exchange {

using TableSet = std::set<const tables::TableDef*>;

/// What a closing read does to the server's tables: the rows that it takes out and those that it puts in, a changed row
/// being both. It is worked out before the first write and kept beside the tables, so that the read can be taken back
/// exactly, whatever else was written that day.
class ReadChanges {
public:
    void remove(const tables::TableDef& table, const tables::Row& row);
    void add(const tables::TableDef& table, tables::Row row);
    void change(const tables::TableDef& table, const tables::Row& before, tables::Row after);

    const std::vector<tables::Row>& added(const tables::TableDef& table) const;
    const std::vector<tables::Row>& removed(const tables::TableDef& table) const;
    std::vector<const tables::TableDef*> tables() const;

    /// Writes the rows of every table, those put in after the table's last row; the tables must be secured. The
    /// `packed` tables keep no deleted row.
    void apply(common::SecuredTables& secured, const TableSet& packed) const;
    /// Keeps it as table files in `folder`, which it makes anew.
    void save(const os::FileSystem& files, const os::Path& folder) const;
    /// Keeps in `folder`, once `apply` has run, where in each table the rows put in begin.
    void keepPlaces(common::SecuredTables& secured, const os::FileSystem& files, const os::Path& folder) const;

private:
    struct Rows {
        std::vector<tables::Row> removed;
        std::vector<tables::Row> added;
    };
    std::map<const tables::TableDef*, Rows> changes_;
};

/// Where the read of that closing sequence number is kept.
os::Path readRecordFolder(const os::Path& company, int sequence);

/// Keeps in `folder` the rows that the read put in as the tables hold them now, after the repairs that follow the read:
/// its undo is to take out what the read left, not what the archive held. A row deleted since stays as it was kept.
void keepRowsAsRepaired(common::SecuredTables& secured, const os::FileSystem& files, const os::Path& folder,
                        std::span<const tables::TableDef* const> candidates);

/// How an undo went.
struct UndoReport {
    int taken = 0;     ///< rows that the read had put in, taken out
    int restored = 0;  ///< rows that it had taken out, put back
    /// Rows that it had put in and that are no longer as it left them: changed or removed since, and left alone.
    int missing = 0;
};

/// Takes back the read kept in `folder`: removes each row that it put in and that is still there as it left it, and
/// puts back the rows that it took out. The tables must be secured; the `packed` ones keep no deleted row.
UndoReport undoRead(common::SecuredTables& secured, const os::FileSystem& files, const os::Path& folder,
                    std::span<const tables::TableDef* const> candidates, const TableSet& packed);

}  // namespace orvak::exchange
