/*
 * Turns a table's folder kind into a path, with the shared tables falling to the company folder
 * when the network path is empty or equal.
 */
#include "data/table_folders.h"

namespace orvak::data {

bool TableFolders::isServer() const {
    return network.empty() || network == company;
}

const os::Path& TableFolders::folder(tables::Folder which) const {
    if (which == tables::Folder::program) return files.home();
    return which == tables::Folder::company || isServer() ? company : network;
}

tables::TableFile TableFolders::file(const tables::TableDef& table) const {
    return {files, folder(table.folder), table, naming};
}

}  // namespace orvak::data
