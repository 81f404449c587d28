#include "exchange/table_snapshot.h"

#include <algorithm>
#include <set>

#include "common/reindex/secured_tables.h"
#include "platform/base/text.h"
#include "platform/os/pending_file.h"
#include "platform/tables/table.h"

namespace orvak::exchange {
namespace {

/// Lists the files kept, a line each: the file's place, and "-" for one that was not there and goes when put back.
constexpr std::string_view listName = "ARQUIVOS.TXT";
constexpr std::string_view absent = "-";

std::vector<os::Path> filesOf(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                              std::span<const os::Path> otherFiles) {
    std::vector<os::Path> found;
    std::set<std::string> seen;
    const auto add = [&](const os::Path& file) {
        if (seen.insert(lower(file.text())).second) found.push_back(file);
    };
    std::ranges::for_each(otherFiles, add);
    for (const tables::TableDef* table : wanted) {
        const tables::TableFile file = tables.file(*table);
        add(file.path());
        add(file.memoPath());
        for (const tables::IndexDef* index : table->indexes) add(file.indexPath(*index));
    }
    return found;
}

/// The name under which the snapshot keeps the `number`th file.
os::Path keptAs(const os::Path& folder, std::size_t number) {
    return folder / (std::to_string(number) + ".KEPT");
}

/// The files that the list names, and whether each was there: a line each.
std::vector<std::pair<os::Path, bool>> listed(const os::FileSystem& files, const os::Path& listFile) {
    std::vector<std::pair<os::Path, bool>> named;
    for (const std::string& line : splitLines(files.read(listFile))) {
        if (line.empty()) {
            named.emplace_back(os::Path{}, false);
        } else if (line.starts_with(absent)) {
            named.emplace_back(os::Path{line.substr(absent.size())}, false);
        } else {
            named.emplace_back(os::Path{line}, true);
        }
    }
    return named;
}

/// What a write aside of `file` left when it was cut short: those of a whole file written anew, and `<table>~new.*` of
/// a table being packed.
void removeWritesAside(const os::FileSystem& files, const os::Path& file) {
    os::PendingFile::removeLeftovers(files, file);
    if (lower(file.extension()) == ".dbf") files.removeMatching(file.parent() / (file.stem() + "~new.*"));
}

}  // namespace

TableSnapshot TableSnapshot::take(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                                  const os::Path& folder, std::span<const os::Path> otherFiles) {
    const os::FileSystem& files = tables.files;
    files.removeFolder(folder);
    files.makeFolder(folder);
    std::string list;
    const std::vector<os::Path> kept = filesOf(tables, wanted, otherFiles);
    for (std::size_t number = 0; number < kept.size(); ++number) {
        const bool there = files.isFile(kept[number]);
        // A copy keeps the time that the table's header vouches for, and streams a large table.
        if (there) files.copy(kept[number], keptAs(folder, number));
        list += (there ? std::string{} : std::string{absent}) + kept[number].text() + '\n';
    }
    // The list is the mark: written last, whole or not at all, once every file that it names is on the disk.
    files.replace(folder / std::string{listName}, list);
    files.syncFolder(folder);
    return TableSnapshot{files, folder};
}

void TableSnapshot::drop() const {
    const os::Path listFile = folder_ / std::string{listName};
    std::set<std::string> folders;
    for (const auto& [file, there] : listed(files_, listFile)) {
        if (file.empty() || !files_.isFile(file)) continue;
        files_.open(file, os::OpenMode::update).sync();
        if (folders.insert(file.parent().text()).second) files_.syncFolder(file.parent());
    }
    files_.remove(listFile);
    files_.syncFolder(folder_);
    files_.removeFolder(folder_);
}

bool TableSnapshot::pending(const os::FileSystem& files, const os::Path& folder) {
    return files.isFile(folder / std::string{listName});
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
    const std::vector<std::pair<os::Path, bool>> named = listed(files, listFile);
    // What the job made goes first: on a full disk that is the room that the rest may need.
    for (const auto& [file, there] : named) {
        if (file.empty()) continue;
        removeWritesAside(files, file);
        if (!there) files.remove(file);
    }
    for (std::size_t number = 0; number < named.size(); ++number) {
        const auto& [file, there] = named[number];
        // A kept file that is gone was moved back by a restore that a crash cut short.
        if (there && files.isFile(keptAs(folder, number))) files.rename(keptAs(folder, number), file);
    }
    std::set<std::string> folders;
    for (const auto& [file, there] : named) {
        if (file.empty() || !files.isFolder(file.parent())) continue;
        if (folders.insert(file.parent().text()).second) files.syncFolder(file.parent());
    }
    files.remove(listFile);
    files.syncFolder(folder);
    files.removeFolder(folder);
    return true;
}

}  // namespace orvak::exchange
