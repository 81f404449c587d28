#include "exchange/table_snapshot.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "common/reindex/secured_tables.h"
#include "platform/base/content_digest.h"
#include "platform/base/text.h"
#include "platform/os/pending_file.h"
#include "platform/tables/table.h"
#include "platform/tables/table_file.h"

namespace orvak::exchange {
namespace {

/// Read at once: a large table streams through a buffer that stays in the processor's cache.
constexpr std::size_t digestChunk = 256 * 1024;

/// A digest of the file's bytes, by which the way back knows a copy that it keeps again.
std::string digestOf(const os::FileSystem& files, const os::Path& file) {
    const os::File opened = files.open(file, os::OpenMode::read);
    ContentDigest digest;
    std::string buffer(digestChunk, '\0');
    for (std::uint64_t offset = 0;;) {
        const std::size_t count = opened.read(offset, buffer);
        if (count == 0) break;
        digest.add(std::string_view{buffer}.substr(0, count));
        offset += count;
    }
    return digest.finish();
}

/// Lists the files kept, a line each: the file's place and, after `digestMark`, the digest of its copy; "-" and the
/// place for one that was not there and goes when put back. An earlier version wrote no digests.
constexpr std::string_view listName = "ARQUIVOS.TXT";
constexpr std::string_view absent = "-";
/// No name that a user can give a file holds it.
constexpr char digestMark = '|';
constexpr std::size_t digestDigits = 64;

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

/// Before the files, the label of the job's run.
constexpr std::string_view labelMark = "=";

/// What the list holds: the label, the files named and whether each was there, and the digest of each copy kept.
struct KeptList {
    std::string label;
    std::vector<std::pair<os::Path, bool>> named;
    std::vector<std::string> digests;  ///< For each file named; empty for one that was not there.
    /// Written by a version that kept no digests: its copies are known by their fields alone.
    bool earlierVersion = false;
};

bool isDigest(std::string_view text) {
    return text.size() == digestDigits &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// How the list spells a file, whatever the case of its names.
std::string spellingOf(const os::Path& file) {
    return lower(file.drive() + "\\" + join(file.names(), "\\"));
}

/// The list, whole.
KeptList readList(const os::FileSystem& files, const os::Path& listFile) {
    const std::optional<std::string> list = os::readJournal(files, listFile);
    if (!list) throw os::SpoiltJournal{listFile};
    KeptList kept;
    const std::vector<std::string> lines = splitLines(*list);
    bool withDigests = false;
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const std::string& line = lines[number];
        if (number == 0 && line.starts_with(labelMark)) {
            kept.label = line.substr(labelMark.size());
            continue;
        }
        const bool there = !line.starts_with(absent);
        std::string place = there ? line : line.substr(absent.size());
        std::string digest;
        if (const std::size_t mark = place.rfind(digestMark); there && mark != std::string::npos) {
            digest = place.substr(mark + 1);
            place.resize(mark);
            if (!isDigest(digest)) throw os::SpoiltJournal{listFile};
        }
        if (there) (digest.empty() ? kept.earlierVersion : withDigests) = true;
        kept.named.emplace_back(os::Path{place}, there);
        kept.digests.push_back(std::move(digest));
    }
    // A list either binds every copy to what it holds or is of the earlier version throughout.
    if (kept.earlierVersion && withDigests) throw os::SpoiltJournal{listFile};
    return kept;
}

/// Each file that the list names must be one of `own`, and named once: a second line would give it another's copy.
void requireOwn(const KeptList& list, const os::JobFiles& own, const os::Path& listFile) {
    std::set<std::string> seen;
    for (const auto& [file, there] : list.named) {
        if (!own.holds(file) || !seen.insert(spellingOf(file)).second) throw os::SpoiltJournal{listFile};
    }
}

/// The files of the tables wanted, and the other files that the job writes.
os::JobFiles jobFilesOf(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                        const os::JobFiles& others) {
    os::JobFiles own;
    for (const os::Path& file : filesOf(tables, wanted, {})) own.add(file);
    return own.add(others);
}

/// The other files of the job that the label names; none without `ownFiles`, which then allows no label.
os::JobFiles otherFilesOf(const KeptList& list, const TableSnapshot::OwnFiles& ownFiles, const os::Path& listFile) {
    if (!ownFiles) {
        if (!list.label.empty()) throw os::SpoiltJournal{listFile};
        return {};
    }
    std::vector<os::Path> named;
    for (const auto& [file, there] : list.named) named.push_back(file);
    std::optional<os::JobFiles> others = ownFiles(list.label, named);
    if (!others) throw os::SpoiltJournal{listFile};
    return std::move(*others);
}

/// For a list of the earlier version, whether a kept copy is of the table that it goes back onto: the same fields by
/// name and type, in their order. A job
/// may write its table anew at the other level, whose memo fields are of another width, or with the widths of the
/// rows that it brings, so widths do not tell one table from another.
bool ofTheSameTable(const tables::Layout& kept, const tables::Layout& live) {
    return std::ranges::equal(kept.columns(), live.columns(), [](const tables::Column& a, const tables::Column& b) {
        return a.id == b.id && a.name == b.name && a.type == b.type;
    });
}

/// Each table's files come together, in the order in which a snapshot lists them: two lines swapped would give one
/// table another's rows or memos. A list of the earlier version binds no copy by its digest, so each of its kept copies
/// of a table must be of the fields of the table that it goes back onto, and of fields that no other copy has: two
/// tables alike, such as `notasaid` and `not_ante`, cannot be told apart, and such a list is refused. A table that a
/// crash left unreadable cannot tell, and takes its copy.
void requireOwnCopies(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                      const os::Path& folder, const KeptList& list, const os::Path& listFile) {
    const os::FileSystem& files = tables.files;
    // Each file of a table: which table, and where among its files.
    std::map<std::string, std::pair<std::size_t, std::size_t>> places;
    for (std::size_t table = 0; table < wanted.size(); ++table) {
        const std::vector<os::Path> own = filesOf(tables, wanted.subspan(table, 1), {});
        for (std::size_t place = 0; place < own.size(); ++place)
            places.emplace(spellingOf(own[place]), std::pair{table, place});
    }
    std::optional<std::pair<std::size_t, std::size_t>> previous;
    std::vector<std::shared_ptr<const tables::Layout>> keptLayouts;
    for (std::size_t number = 0; number < list.named.size(); ++number) {
        const auto& [file, there] = list.named[number];
        const auto found = places.find(spellingOf(file));
        const std::optional<std::pair<std::size_t, std::size_t>> place =
            found == places.end() ? std::nullopt : std::optional{found->second};
        const bool follows =
            previous && place && previous->first == place->first && previous->second + 1 == place->second;
        if (place && place->second > 0 && !follows) throw os::SpoiltJournal{listFile};
        previous = place;
        if (!list.earlierVersion || !place || place->second > 0 || !there || !files.isFile(keptAs(folder, number))) {
            continue;
        }
        const auto kept = tables::TableFile::storedLayout(files, keptAs(folder, number));
        const auto live = tables::TableFile::storedLayout(files, file);
        if (!kept || (live && !ofTheSameTable(*kept, *live))) throw os::SpoiltJournal{listFile};
        // Without digests, two copies of the same fields could each go back onto the other's table unseen.
        for (const auto& other : keptLayouts) {
            if (ofTheSameTable(*kept, *other)) throw os::SpoiltJournal{listFile};
        }
        keptLayouts.push_back(kept);
    }
}

/// Each copy kept is still the one that the list names: its bytes give the digest that the list holds for it. A copy
/// that is gone was moved back by a put-back that a crash cut short.
void requireKeptCopies(const os::FileSystem& files, const os::Path& folder, const KeptList& list,
                       const os::Path& listFile) {
    for (std::size_t number = 0; number < list.named.size(); ++number) {
        const os::Path kept = keptAs(folder, number);
        if (list.digests[number].empty() || !files.isFile(kept)) continue;
        if (digestOf(files, kept) != list.digests[number]) throw os::SpoiltJournal{listFile};
    }
}

/// What a write aside of `file` left when it was cut short: those of a whole file written anew, and `<table>~new.*` of
/// a table being packed.
void removeWritesAside(const os::FileSystem& files, const os::Path& file) {
    os::PendingFile::removeLeftovers(files, file);
    if (lower(file.extension()) != ".dbf") return;
    // Tables by their kind, which no removal by pattern takes: named one by one.
    for (const char* extension : {".dbf", ".fpt"}) files.remove(file.parent() / (file.stem() + "~new" + extension));
}

/// Whether another station holds one of the tables, being in the middle of the job. A table that a crash left damaged
/// opens no better than it was, and holds nothing up.
bool heldElsewhere(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted) {
    const Result<void> secured = common::SecuredTables{tables}.secure(wanted);
    return !secured && tables::isHeld(secured.error());
}

}  // namespace

TableSnapshot TableSnapshot::take(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                                  const os::Path& folder, std::span<const os::Path> otherFiles,
                                  std::string_view label) {
    const os::FileSystem& files = tables.files;
    for (const tables::TableDef* table : wanted) {
        if (std::optional<Error> refused = tables.file(*table).writeRefusal()) throw *std::move(refused);
    }
    files.removeFolder(folder, tables.company);
    files.makeFolder(folder);
    std::string list = label.empty() ? std::string{} : std::string{labelMark} + std::string{label} + '\n';
    const std::vector<os::Path> kept = filesOf(tables, wanted, otherFiles);
    os::JobFiles jobFiles;
    for (std::size_t number = 0; number < kept.size(); ++number) {
        jobFiles.add(kept[number]);
        const bool there = files.isFile(kept[number]);
        if (!there) {
            list += std::string{absent} + kept[number].text() + '\n';
            continue;
        }
        // A copy keeps the time that the table's header vouches for, and streams a large table.
        files.copy(kept[number], keptAs(folder, number));
        list += kept[number].text() + digestMark + digestOf(files, keptAs(folder, number)) + '\n';
    }
    // The list is the mark: written last, whole or not at all, once every file that it names is on the disk.
    os::writeJournal(files, folder / std::string{listName}, list);
    files.syncFolder(folder);
    return TableSnapshot{files, folder, tables.company, std::move(jobFiles)};
}

void TableSnapshot::drop() const {
    const os::Path listFile = folder_ / std::string{listName};
    std::set<std::string> folders;
    const KeptList list = readList(files_, listFile);
    requireOwn(list, jobFiles_, listFile);
    for (const auto& [file, there] : list.named) {
        if (!files_.isFile(file)) continue;
        files_.open(file, os::OpenMode::update).sync();
        if (folders.insert(file.parent().text()).second) files_.syncFolder(file.parent());
    }
    files_.remove(listFile);
    files_.syncFolder(folder_);
    files_.removeFolder(folder_, company_);
}

bool TableSnapshot::restore(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                            const os::Path& folder, const OwnFiles& ownFiles,
                            const std::function<void()>& beforePutBack) {
    const os::FileSystem& files = tables.files;
    const os::Path listFile = folder / std::string{listName};
    if (!files.isFile(listFile)) {
        // A folder without its list is a snapshot being taken, or one that a crash cut short before its list: only
        // the latter goes, since the job at work holds its tables.
        if (files.isFolder(folder) && !heldElsewhere(tables, wanted)) files.removeFolder(folder, tables.company);
        return false;
    }
    const KeptList list = readList(files, listFile);
    requireOwn(list, jobFilesOf(tables, wanted, otherFilesOf(list, ownFiles, listFile)), listFile);
    requireOwnCopies(tables, wanted, folder, list, listFile);
    const std::vector<std::pair<os::Path, bool>>& named = list.named;
    if (heldElsewhere(tables, wanted)) return false;
    requireKeptCopies(files, folder, list, listFile);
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
    files.removeFolder(folder, tables.company);
    return true;
}

}  // namespace orvak::exchange
