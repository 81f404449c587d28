#pragma once

#include "platform/os/file_system.h"
#include "platform/tables/table_file.h"

namespace orvak::data {

/// Where one workstation finds the tables of one company. The program folder is the home of `files`.
struct TableFolders {
    os::FileSystem files;
    os::Path company = {};  ///< The workstation's own tables.
    os::Path network = {};  ///< The tables that all workstations share; empty means the company folder.
    tables::Naming naming = {};

    /// Whether this workstation holds the shared tables itself, as a single PC does too.
    bool isServer() const;
    const os::Path& folder(tables::Folder which) const;
    /// The table in the folder that the schema gives it.
    tables::TableFile file(const tables::TableDef& table) const;
};

}  // namespace orvak::data
