#include "maintenance/purge/movement_purge.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/installation/preparation.h"
#include "common/reindex/secured_tables.h"
#include "common/station/computer.h"
#include "common/station/station.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "finance/cash/opening_balances.h"
#include "maintenance/purge/archive_rules.h"
#include "platform/base/text.h"
#include "platform/os/journal_file.h"
#include "platform/os/pending_file.h"

namespace orvak::maintenance::purge {
namespace {

using common::SecuredTables;
using tables::Row;
using tables::TableDef;
using tables::TableFile;

constexpr std::string_view archiveName = "geral";
// Inside the archive: the new archive tables while they are built.
constexpr std::string_view stagingName = "novo";
// Beside the shared tables: the limit of a purge whose archive is whole and whose second half has not ended, and each
// file staged for it with its size, a line each.
constexpr std::string_view journalName = "geral.pendente";
constexpr char sizeSeparator = '\t';
// The removed lines, which the opening balances are computed from; each purge replaces them.
constexpr std::string_view removedEntries = "ENTRAE";
constexpr std::string_view removedItems = "SAIDAS";
// A verification screen's tables, emptied when they are there.
constexpr std::array checkTables{"sai_veri", "not_veri", "ent_veri"};
// The kinds of file that the first purge copies into the archive.
constexpr std::array copiedKinds{"*.dbf", "*.ini", "*.fpt", "*.idx"};
// Where the bar stands as the first copy goes on.
constexpr std::array copyPercents{10, 35, 70, 80, 100};
constexpr int stagingPercent = 5;
constexpr int balancesPercent = 99;

constexpr std::string_view copyingText = "Aguarde fazendo copia dos arquivo para a subpasta geral";
constexpr std::string_view updatingText = "Atualizando arquivo da subpasta geral";

struct Places {
    os::FileSystem files;
    os::Path folder;  ///< the shared tables
    os::Path archive;
    os::Path staging;
    os::Path journal;
    std::string company;  ///< `vemp`
};

Places placesOf(const common::Station& station) {
    const os::Path folder = station.folders().network;
    const os::Path archive = folder / std::string{archiveName};
    return {station.files(), folder, archive, archive / std::string{stagingName}, folder / std::string{journalName},
            station.emp()};
}

void tell(const Progress& progress, std::string_view text, int percent) {
    if (progress) progress(text, percent);
}

std::vector<const TableDef*> workingTables() {
    std::vector<const TableDef*> wanted;
    for (const ArchiveRule& rule : archiveRules()) wanted.push_back(rule.table);
    return wanted;
}

/// Opened exclusively before anything is written, so that a refusal changes nothing.
Result<std::vector<tables::Table>> secureCheckTables(const Places& places) {
    std::vector<tables::Table> opened;
    if (!places.files.exists(places.folder / "sai_veri.dbf")) return opened;
    for (const char* name : checkTables) {
        const TableFile file{places.files, places.folder / name};
        if (!file.exists()) continue;
        Result<tables::Table> table = file.openExclusive();
        if (!table) return table.error();
        opened.push_back(std::move(*table));
    }
    return opened;
}

void syncFiles(const os::FileSystem& files, const std::vector<os::Path>& written) {
    for (const os::Path& file : written) {
        if (files.isFile(file)) files.open(file, os::OpenMode::update).sync();
    }
}

/// A power cut while `saida` was being made may leave it empty or torn: then the archive is not made yet.
bool archiveIsMade(const Places& places) {
    const TableFile sales{places.files, places.archive, data::saida::table};
    return sales.exists() && sales.tryOpen().ok();
}

bool isArchivedTable(const os::Path& file) {
    const std::string stem = upper(file.stem());
    return std::ranges::any_of(archiveRules(), [&](const ArchiveRule& rule) {
        return upper(rule.table->file) == stem && !upper(file.extension()).starts_with(".I");
    });
}

/// The first purge copies the folder's files into the archive, and makes the archived tables empty there, `saida`
/// last: its presence says that the archive is made.
void makeArchive(const common::Station& station, const Places& places, SecuredTables& tables,
                 const Progress& progress) {
    const os::FileSystem& files = places.files;
    files.makeFolder(places.archive);
    std::vector<os::Path> copied;
    for (const char* kind : copiedKinds)
        std::ranges::move(common::filesToCopy(station, files.walk(places.folder / kind)), std::back_inserter(copied));
    std::erase_if(copied, isArchivedTable);
    for (std::size_t done = 0; done < copied.size(); ++done) {
        files.copy(copied[done], places.archive / copied[done].name());
        tell(progress, copyingText, copyPercents[done * copyPercents.size() / copied.size()]);
    }

    std::vector<const TableDef*> made = workingTables();
    // What a power cut left of `saida` is made anew.
    TableFile{files, places.archive, data::saida::table}.remove().orThrow();
    std::ranges::stable_partition(made, [](const TableDef* table) { return table != &data::saida::table; });
    // Each table is made in the staging folder and takes its name in the archive only once it is whole on the disk, so
    // a cut leaves no table there half-made; a start that finds no journal clears the staging folder away.
    files.removeFolder(places.staging, places.archive);
    files.makeFolder(places.staging);
    for (const TableDef* table : made) {
        const TableFile aside{files, places.staging, *table};
        aside.create(tables[*table].layout());
        syncFiles(files, {aside.path(), aside.memoPath()});
        const TableFile archived{files, places.archive, *table};
        archived.replaceWith(aside);
        // `saida` says that the archive is made, so every table must be named there before the next purge reads it.
        files.syncFolder(places.archive);
    }
    tell(progress, copyingText, copyPercents.back());
}

void stageRemoved(const Places& places, std::string_view name, const tables::Table& working,
                  const std::vector<Row>& removed) {
    TableFile{places.files, places.staging / std::string{name}}.create(working.layout()).appendAll(removed);
}

/// Builds every new archive table, and the removed lines, in the staging folder.
void stage(const Places& places, SecuredTables& tables, Date limit, const Progress& progress) {
    places.files.removeFolder(places.staging, places.archive);
    places.files.makeFolder(places.staging);
    tell(progress, updatingText, stagingPercent);
    for (const ArchiveRule& rule : archiveRules()) {
        const tables::Table& working = tables[*rule.table];
        std::vector<Row> added;
        for (const Row& row : working.rows()) {
            if (rule.archived(row, limit, places.company)) added.push_back(row);
        }
        if (rule.table == &data::entra::table) stageRemoved(places, removedEntries, working, added);
        if (rule.table == &data::saida::table) {
            stageRemoved(places, removedItems, working, added);
            // Earlier opening balances are no movement: they only sum up what the archive holds already.
            std::erase_if(added, isOpeningBalance);
        }

        const tables::Table held = TableFile{places.files, places.archive, *rule.table}.openForReading();
        const std::vector<Row> merged = mergeIntoArchive(rule, std::move(added), held.rows().toVector());
        TableFile{places.files, places.staging, *rule.table}.create(held.layout()).appendAll(merged);
        tell(progress, updatingText, rule.percentAfter);
    }
    // The journal will say that these files are whole, so they must reach the disk before it does.
    syncFiles(places.files, places.files.list(places.staging / "*"));
    places.files.syncFolder(places.staging);
}

bool isRemovedLines(const os::Path& file) {
    const std::string stem = upper(file.stem());
    return stem == removedEntries || stem == removedItems;
}

/// Where `finish` moves a staged file.
os::Path targetOf(const Places& places, const os::Path& staged) {
    return (isRemovedLines(staged) ? places.folder : places.archive) / staged.name();
}

/// The second half. Each step may be taken again after a crash: a staged file is moved only once, the movement up to
/// the limit is removed whether or not some of it is gone already, and the opening balances are computed from the
/// removed lines, which stay as they were staged.
void finish(const Places& places, SecuredTables& tables, Date limit) {
    const os::FileSystem& files = places.files;
    for (const os::Path& staged : files.list(places.staging / "*")) {
        files.rename(staged, targetOf(places, staged));
    }
    files.syncFolder(places.archive);
    files.syncFolder(places.folder);

    for (const ArchiveRule& rule : archiveRules()) {
        if (!rule.removed) continue;
        tables.removeIf(*rule.table, [&](const Row& row) { return rule.archived(row, limit, places.company); });
    }
    finance::renewOpeningBalances({.files = files, .folder = places.folder, .company = std::nullopt, .limit = limit},
                                  tables);
    files.remove(places.journal);
    files.removeFolder(places.staging, places.archive);
}

/// The tables that `stage` builds, as they are named in the staging folder.
std::vector<os::Path> stagedTables(const Places& places) {
    std::vector<os::Path> staged;
    for (const ArchiveRule& rule : archiveRules())
        staged.push_back(TableFile{places.files, places.staging, *rule.table}.path());
    for (const std::string_view removed : {removedEntries, removedItems}) {
        staged.push_back(TableFile{places.files, places.staging / std::string{removed}}.path());
    }
    return staged;
}

void writePendingJournal(const Places& places, Date limit) {
    std::string journal = limit.ymd() + '\n';
    for (const os::Path& staged : places.files.list(places.staging / "*")) {
        journal += format("{}{}{}\n", staged.name(), sizeSeparator, places.files.size(staged));
    }
    os::writeJournal(places.files, places.journal, journal);
}

/// Whether each line names a file of the purge, staged or moved already, with the size it was staged with, and the
/// lines name every table that the purge stages.
bool namesItsOwnStaging(const Places& places, const std::vector<std::string>& lines) {
    os::JobFiles own;
    // A staged table comes with its memo and its indexes.
    for (const os::Path& table : stagedTables(places)) own.add(places.staging, table.stem() + ".*");
    for (const ArchiveRule& rule : archiveRules()) {
        const TableFile staged{places.files, places.staging, *rule.table};
        for (const tables::IndexDef* index : rule.table->indexes) own.add(staged.indexPath(*index));
    }
    std::vector<std::string> named;
    for (const std::string& line : lines) {
        const std::vector<std::string> parts = split(line, sizeSeparator);
        if (parts.size() != 2 || !allDigits(parts[1]) || !os::isPlainName(parts[0])) return false;
        const os::Path staged = places.staging / parts[0];
        if (!own.holds(staged)) return false;
        const os::Path found = places.files.isFile(staged) ? staged : targetOf(places, staged);
        if (!places.files.isFile(found) || std::to_string(places.files.size(found)) != parts[1]) return false;
        named.push_back(lower(parts[0]));
    }
    return std::ranges::all_of(stagedTables(places), [&](const os::Path& table) {
        return std::ranges::find(named, lower(table.name())) != named.end();
    });
}

/// The limit of a purge whose second half has not ended. Throws `os::SpoiltJournal`, changing nothing, when the
/// journal is not whole or is not that of the files staged.
std::optional<Date> pendingLimit(const Places& places) {
    const std::optional<std::string> journal = os::readJournal(places.files, places.journal);
    if (!journal) return std::nullopt;
    std::vector<std::string> lines = splitLines(*journal);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    const Date limit = lines.empty() ? Date{} : Date::fromYmd(lines.front());
    if (limit.empty() || limit.ymd() != lines.front() ||
        !namesItsOwnStaging(places, {lines.begin() + 1, lines.end()})) {
        throw os::SpoiltJournal{places.journal};
    }
    return limit;
}

/// The archive and its staging folder lie inside the shared tables' folder: before anything is written, neither may
/// lead by a link into one of our folders, where the copies would take the place of its own files.
Result<void> checkArchiveFolders(const Places& places) {
    for (const os::Path& folder : {places.archive, places.staging}) {
        if (Result<void> judged = places.files.checkInnerFolder(folder); !judged) return judged;
    }
    return {};
}

Result<void> secure(SecuredTables& tables) {
    const std::vector<const TableDef*> wanted = workingTables();
    return tables.secure(wanted);
}

}  // namespace

os::Path archiveFolder(const common::Station& station) {
    return placesOf(station).archive;
}

Result<void> purgeMovement(const common::Station& station, Date limit, const Progress& progress) {
    const Places places = placesOf(station);
    if (Result<void> folders = checkArchiveFolders(places); !folders) return folders;
    SecuredTables tables{common::tableFoldersOf(station)};
    if (Result<void> secured = secure(tables); !secured) return secured;
    Result<std::vector<tables::Table>> checks = secureCheckTables(places);
    if (!checks) return checks.error();
    if (const std::optional<Date> pending = pendingLimit(places)) finish(places, tables, *pending);

    for (tables::Table& check : *checks) check.clear();
    tables.repair(data::estoque::table, [](Row& product) { product.set(data::estoque::quant_a, 0); });
    if (!archiveIsMade(places)) makeArchive(station, places, tables, progress);
    stage(places, tables, limit, progress);
    writePendingJournal(places, limit);
    finish(places, tables, limit);
    tell(progress, updatingText, balancesPercent);
    return {};
}

Result<void> recoverPurge(const common::Station& station) {
    const Places places = placesOf(station);
    const std::optional<Date> pending = pendingLimit(places);
    const bool staged = places.files.exists(places.staging);
    // Neither the clearing of the staging folder nor the second half reaches through a link into our folders.
    if (pending || staged) {
        if (Result<void> folders = checkArchiveFolders(places); !folders) return folders;
    }
    if (!pending) {
        if (staged) places.files.removeFolder(places.staging, places.archive);
        // A journal caught before its rename left a copy aside; no purge had begun from it.
        os::PendingFile::removeLeftovers(places.files, places.journal);
        return {};
    }
    SecuredTables tables{common::tableFoldersOf(station)};
    if (Result<void> secured = secure(tables); !secured) return secured;
    finish(places, tables, *pending);
    return {};
}

}  // namespace orvak::maintenance::purge
