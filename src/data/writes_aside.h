#pragma once

#include "data/table_folders.h"

namespace orvak::data {

/// Removes what writes of the folders' tables that were cut short left beside them: `<table>~new.*` of a table being
/// built anew, `~<table>.*` of one being created with its first rows, and `<file>.*.new` of a file being copied. Each
/// goes only while this station can have its table to itself, since only the holder of a table builds it anew; and
/// opening the table first finishes a replace whose memo file was still to take its name. A terminal leaves the
/// network folder to the server.
void removeWritesAside(const TableFolders& folders);

}  // namespace orvak::data
