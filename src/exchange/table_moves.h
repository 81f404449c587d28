#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/settings/setting_folders.h"
#include "common/station/station.h"
#include "platform/os/file_system.h"
#include "platform/tables/table_file.h"

// Table files are what passes between the central site and its stores. These moves write, read and merge them
// without knowing their layouts.
namespace orvak::exchange {

/// `C:\LER`: where every archive is written and looked for.
inline const os::Path exchangeFolder{"C:\\LER"};

/// The folder of `config.lerarq`, from which the stores' archives are copied into `C:\LER`, or into which the head
/// office's are copied: refused, naming the setting, where it is this installation's own (common::foreignFolder).
/// Nothing when the setting is empty.
Result<std::optional<common::ForeignFolder>> readingFolderSetting(const common::Station& station);

/// [0041]: the level at which tables that travel are written. Readers take both.
tables::Level travellingLevel(const common::Station& station);

using RowTest = std::function<bool(const tables::Row&)>;

/// The rows that pass the test, in stored order.
std::vector<tables::Row> rowsWhere(const tables::Table& table, const RowTest& test = {});

/// Writes the rows as a new table of those fields at `path`, in place of any that is there; the fields are taken by
/// name.
void writeTable(const os::FileSystem& files, const os::Path& path, std::span<const tables::FieldSpec> fields,
                tables::Level level, std::span<const tables::Row> rows);

/// The fields of `layout` that bear these names, in this order. Throws for a name that it lacks.
std::vector<tables::FieldSpec> fieldsNamed(const tables::Layout& layout, std::span<const std::string_view> names);

using RowKey = std::function<std::string(const tables::Row&)>;

/// The incoming rows first and the own after them, keeping for each key only the first row, so that a row that comes
/// in replaces the own one of its key whole.
std::vector<tables::Row> firstPerKey(std::span<const tables::Row> incoming, std::span<const tables::Row> own,
                                     const RowKey& key);

/// Replaces the table's rows by these, keeping the table's own layout: every row is taken by field name. The table
/// must be in exclusive use.
void replaceRows(tables::Table& table, std::span<const tables::Row> rows);

}  // namespace orvak::exchange
