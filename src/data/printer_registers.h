#pragma once

#include "data/table_folders.h"

namespace orvak::data {

/// Whether the table is one of `r03`, `r04`, `r05` and `r07`, or the archive of one.
bool isPrinterRegister(const tables::TableDef& table);

/// Sets up those tables. A register that is upgraded gets its keys `dch` and `chare` filled and a new archive; an
/// archive that is missing is copied from its register.
void setUpPrinterRegisters(const TableFolders& folders);

}  // namespace orvak::data
