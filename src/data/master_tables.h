#pragma once

#include "data/table_folders.h"

// The reference tables that come with the program. The program folder holds a master of each, which an installer may
// replace with a newer one, and every company folder works on copies.
namespace orvak::data {

/// Gives the company folder the copies and index files that it lacks, and the master of `impaprox` whenever its own
/// differs. `cnae` is left out: it is copied on first use.
void copyMasterTables(const TableFolders& folders);

/// Gives the company folder its copy of one master, unless it has one, and the index files that the copy lacks. Like
/// `copyMasterTables`, it installs the master first if need be.
void copyMasterTable(const TableFolders& folders, const tables::TableDef& table);

/// Whether the table reaches a company folder as the copy of a master.
bool hasMaster(const tables::TableDef& table);

}  // namespace orvak::data
