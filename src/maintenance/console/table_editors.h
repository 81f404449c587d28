#pragma once

#include "common/station/station.h"
#include "maintenance/console/statement.h"

// Grids over any table. A cell is written when it is left, in the letter case in which it was typed; memos are only
// shown.
namespace orvak::maintenance {

/// The rows that pass, one a line. Down on the last adds a row when `all` of them are on show. False when none passes.
bool browseTable(common::Station& station, const tables::Table& table, const RowTest& test, bool all);

/// One row, a field a line.
void editRow(common::Station& station, const tables::Table& table, const tables::Row& row);

}  // namespace orvak::maintenance
