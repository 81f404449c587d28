#pragma once

#include <cstddef>

#include "data/table_folders.h"

namespace orvak::data {

/// Whether the table is one of `r03`, `r04`, `r05` and `r07`, or the archive of one.
bool isPrinterRegister(const tables::TableDef& table);

/// Sets up those tables. A register that is upgraded gets its keys `dch` and `chare` filled and a new archive; an
/// archive that is missing is copied from its register.
void setUpPrinterRegisters(const TableFolders& folders);

/// Removes the archive of the register `table`, which its next set-up copies anew from it.
void forgetArchive(const TableFolders& folders, const tables::TableDef& table);

/// Gives a register's row the keys that an upgrade gives it: `dch`, its date and printer, and `chare`, its `number`.
void keyRegisterRow(tables::Row& row, std::size_t number);

}  // namespace orvak::data
