#include "exchange/table_snapshot.h"

#include "common/reindex/secured_tables.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"

namespace orvak::exchange {
namespace {

/// Lists the files kept, a line each: the file's place, and "-" for one that was not there and goes when put back.
constexpr std::string_view listName = "ARQUIVOS.TXT";
constexpr std::string_view absent = "-";

std::vector<os::Path> filesOf(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted) {
    std::vector<os::Path> found;
    for (const tables::TableDef* table : wanted) {
        const tables::TableFile file = tables.file(*table);
        found.push_back(file.path());
        found.push_back(file.memoPath());
        for (const tables::IndexDef* index : table->indexes) found.push_back(file.indexPath(*index));
    }
    return found;
}

/// The name under which the snapshot keeps the `number`th file.
os::Path keptAs(const os::Path& folder, std::size_t number) {
    return folder / (std::to_string(number) + ".KEPT");
}

}  // namespace

TableSnapshot TableSnapshot::take(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                                  const os::Path& folder) {
    const os::FileSystem& files = tables.files;
    files.removeFolder(folder);
    files.makeFolder(folder);
    std::string list;
    const std::vector<os::Path> kept = filesOf(tables, wanted);
    for (std::size_t number = 0; number < kept.size(); ++number) {
        const bool there = files.isFile(kept[number]);
        if (there) files.replace(keptAs(folder, number), files.read(kept[number]));
        list += (there ? std::string{} : std::string{absent}) + kept[number].text() + '\n';
    }
    // The list is the mark: written last, whole or not at all, once every file that it names is on the disk.
    files.replace(folder / std::string{listName}, list);
    files.syncFolder(folder);
    return TableSnapshot{files, folder};
}

void TableSnapshot::drop() const {
    files_.remove(folder_ / std::string{listName});
    files_.syncFolder(folder_);
    files_.removeFolder(folder_);
}

bool TableSnapshot::restore(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                            const os::Path& folder) {
    const os::FileSystem& files = tables.files;
    const os::Path listFile = folder / std::string{listName};
    if (!files.isFile(listFile)) {
        files.removeFolder(folder);
        return false;
    }
    // A table that a crash left damaged opens no better than it was; only a table held elsewhere stops the restore.
    const Result<void> secured = common::SecuredTables{tables}.secure(wanted);
    if (!secured && tables::isHeld(secured.error())) return false;
    const std::vector<std::string> lines = splitLines(files.read(listFile));
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const std::string& line = lines[number];
        if (line.empty()) continue;
        if (line.starts_with(absent)) {
            files.remove(os::Path{line.substr(absent.size())});
        } else {
            files.replace(os::Path{line}, files.read(keptAs(folder, number)));
        }
    }
    TableSnapshot{files, folder}.drop();
    return true;
}

}  // namespace orvak::exchange
