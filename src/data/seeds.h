#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/tables/table_file.h"

// The rows that a table is born with.
namespace orvak::data {

/// Reads rows written as resources/README.md describes. Throws for a field that the table lacks.
std::vector<tables::Row> parseRows(const tables::TableDef& table, std::string_view text);

/// The rows of a new table: its reference data, one blank row, or none.
std::vector<tables::Row> firstRows(const tables::TableDef& table);

/// Whether an upgrade that finds the table empty gives it its first rows too.
bool isSeededOnUpgrade(const tables::TableDef& table);

/// Makes a table that is missing. It appears with all of the rows or not at all.
void createWithRows(const tables::TableFile& file, std::span<const tables::Row> rows);

}  // namespace orvak::data
