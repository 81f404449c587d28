#include "data/master_tables.h"

#include <algorithm>
#include <array>
#include <optional>

#include "data/seeds.h"
#include "data/tables/cest.h"
#include "data/tables/cnae.h"
#include "data/tables/convert.h"
#include "data/tables/errod.h"
#include "data/tables/impaprox.h"
#include "data/tables/ncm.h"
#include "data/tables/taberro.h"
#include "data/tables/tabmun.h"
#include "data/tables/ufaliq.h"
#include "data/tables/xmlarq.h"

namespace orvak::data {
namespace {

using tables::TableDef;
using tables::TableFile;

constexpr std::array masters{&convert::table,  &tabmun::table, &xmlarq::table, &taberro::table, &errod::table,
                             &impaprox::table, &ufaliq::table, &cest::table,   &ncm::table,     &cnae::table};

TableFile installedMaster(const os::FileSystem& files, const TableDef& table) {
    TableFile master{files, files.home(), table};
    if (!master.exists()) createWithRows(master, firstRows(table));
    return master;
}

/// The table file goes last, since its presence says that the copy is whole.
void copy(const TableFile& master, const TableFile& target) {
    const os::FileSystem& files = target.files();
    files.makeFolder(target.path().parent());
    for (const tables::IndexDef* index : target.definition()->indexes) files.remove(target.indexPath(*index));
    if (files.exists(master.memoPath())) files.copy(master.memoPath(), target.memoPath());
    files.copy(master.path(), target.path());
}

/// From the company's own copy, which may no longer be the master's: a copy comes without them, and one may be deleted.
void buildMissingIndexes(const TableFile& own) {
    std::optional<tables::Table> table;
    for (const tables::IndexDef* index : own.definition()->indexes) {
        if (own.files().exists(own.indexPath(*index))) continue;
        if (!table) table = own.open();
        table->reindex(*index);
    }
}

void refreshTaxRates(const TableFolders& folders) {
    const TableFile master = installedMaster(folders.files, impaprox::table);
    const TableFile own = folders.file(impaprox::table);
    if (folders.files.read(master.path()) != folders.files.read(own.path())) copy(master, own);
}

}  // namespace

void copyMasterTables(const TableFolders& folders) {
    for (const TableDef* table : masters) {
        if (table != &cnae::table) copyMasterTable(folders, *table);
    }
    refreshTaxRates(folders);
}

void copyMasterTable(const TableFolders& folders, const TableDef& table) {
    const TableFile own = folders.file(table);
    if (!own.exists()) {
        const TableFile master = installedMaster(folders.files, table);
        if (master.path() != own.path()) copy(master, own);
    }
    // Building an index seals the table anew, and a copy of `impaprox` that differs from its master is replaced at the
    // next start: it gets its index when it is first used.
    if (&table != &impaprox::table) buildMissingIndexes(own);
}

bool hasMaster(const TableDef& table) {
    return std::ranges::find(masters, &table) != masters.end();
}

}  // namespace orvak::data
