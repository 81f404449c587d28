#include "exchange/table_snapshot.h"

#include <algorithm>
#include <functional>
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

/// The files that the list names, and whether each was there: a line each. Each must be one of `own`, and named once.
std::vector<std::pair<os::Path, bool>> listed(const os::FileSystem& files, const os::Path& listFile,
                                              const os::JobFiles& own) {
    const std::optional<std::string> list = os::readJournal(files, listFile);
    if (!list) throw os::SpoiltJournal{listFile};
    std::vector<std::pair<os::Path, bool>> named;
    std::set<std::string> seen;
    for (const std::string& line : splitLines(*list)) {
        const bool there = !line.starts_with(absent);
        const os::Path file{there ? line : line.substr(absent.size())};
        // Each file is listed once: a second line would give it another's kept copy.
        const std::string spelling = lower(file.drive() + "\\" + join(file.names(), "\\"));
        if (!own.holds(file) || !seen.insert(spelling).second) throw os::SpoiltJournal{listFile};
        named.emplace_back(file, there);
    }
    return named;
}

/// The files of the tables wanted, and the other files that the job writes.
os::JobFiles jobFilesOf(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                        const os::JobFiles& others) {
    os::JobFiles own;
    for (const os::Path& file : filesOf(tables, wanted, {})) own.add(file);
    return own.add(others);
}

/// What a write aside of `file` left when it was cut short: those of a whole file written anew, and `<table>~new.*` of
/// a table being packed.
void removeWritesAside(const os::FileSystem& files, const os::Path& file) {
    os::PendingFile::removeLeftovers(files, file);
    if (lower(file.extension()) == ".dbf") files.removeMatching(file.parent() / (file.stem() + "~new.*"));
}

/// Whether another station holds one of the tables, being in the middle of the job. A table that a crash left damaged
/// opens no better than it was, and holds nothing up.
bool heldElsewhere(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted) {
    const Result<void> secured = common::SecuredTables{tables}.secure(wanted);
    return !secured && tables::isHeld(secured.error());
}

}  // namespace

TableSnapshot TableSnapshot::take(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                                  const os::Path& folder, std::span<const os::Path> otherFiles) {
    const os::FileSystem& files = tables.files;
    files.removeFolder(folder);
    files.makeFolder(folder);
    std::string list;
    const std::vector<os::Path> kept = filesOf(tables, wanted, otherFiles);
    os::JobFiles jobFiles;
    for (std::size_t number = 0; number < kept.size(); ++number) {
        jobFiles.add(kept[number]);
        const bool there = files.isFile(kept[number]);
        // A copy keeps the time that the table's header vouches for, and streams a large table.
        if (there) files.copy(kept[number], keptAs(folder, number));
        list += (there ? std::string{} : std::string{absent}) + kept[number].text() + '\n';
    }
    // The list is the mark: written last, whole or not at all, once every file that it names is on the disk.
    os::writeJournal(files, folder / std::string{listName}, list);
    files.syncFolder(folder);
    return TableSnapshot{files, folder, std::move(jobFiles)};
}

void TableSnapshot::drop() const {
    const os::Path listFile = folder_ / std::string{listName};
    std::set<std::string> folders;
    for (const auto& [file, there] : listed(files_, listFile, jobFiles_)) {
        if (!files_.isFile(file)) continue;
        files_.open(file, os::OpenMode::update).sync();
        if (folders.insert(file.parent().text()).second) files_.syncFolder(file.parent());
    }
    files_.remove(listFile);
    files_.syncFolder(folder_);
    files_.removeFolder(folder_);
}

bool TableSnapshot::restore(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                            const os::Path& folder, const os::JobFiles& jobFiles,
                            const std::function<void()>& beforePutBack) {
    const os::FileSystem& files = tables.files;
    const os::Path listFile = folder / std::string{listName};
    if (!files.isFile(listFile)) {
        // A folder without its list is a snapshot being taken, or one that a crash cut short before its list: only
        // the latter goes, since the job at work holds its tables.
        if (files.isFolder(folder) && !heldElsewhere(tables, wanted)) files.removeFolder(folder);
        return false;
    }
    const std::vector<std::pair<os::Path, bool>> named = listed(files, listFile, jobFilesOf(tables, wanted, jobFiles));
    if (heldElsewhere(tables, wanted)) return false;
    if (beforePutBack) beforePutBack();
    // What the job made goes first: on a full disk that is the room that the rest may need.
    for (const auto& [file, there] : named) {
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
        if (!files.isFolder(file.parent())) continue;
        if (folders.insert(file.parent().text()).second) files.syncFolder(file.parent());
    }
    files.remove(listFile);
    files.syncFolder(folder);
    files.removeFolder(folder);
    return true;
}

}  // namespace orvak::exchange
