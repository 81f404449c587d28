#include "maintenance/support/installation_merge.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "exchange/incoming_archive.h"
#include "platform/archive/zip.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/os/folder_twins.h"
#include "platform/os/own_folder.h"
#include "platform/tables/table_file.h"

namespace orvak::maintenance {
namespace {

using tables::Row;
using tables::TableFile;

constexpr std::size_t customerCodeWidth = 7;
constexpr std::size_t supplierCodeWidth = 5;
/// A store's customers and suppliers, packed: tens of megabytes for the largest. A larger file is no such archive,
/// and is neither unpacked nor read to be compared with its copy.
constexpr std::uint64_t largestStoreArchive = 512 << 20;
constexpr double megabyte = 1 << 20;

/// Where the central tables are rebuilt before they take the place of the old ones.
constexpr std::string_view customerWork = "vrddbf";
constexpr std::string_view supplierWork = "FORNDBF";
/// Where each archive is unpacked in turn, inside the incoming folder: beside the archives still to merge, a member
/// could take one's place.
constexpr std::string_view unpackFolder = "~unpacked";
/// Windows finds no file by a path of more than 259 characters, Linux none by a name of more than 255 bytes, and a copy
/// is built beside its place under a name 13 longer (`os::PendingFile`).
constexpr std::size_t longestPath = 259;
constexpr std::size_t longestName = 255;
constexpr std::size_t buildingSuffix = 13;
/// What a run has claimed and is replacing, kept in the central folder until the central tables are whole: a run
/// killed half-way is finished or taken back by the next before it takes any archive.
constexpr std::string_view journalName = "impzip.jnl";
/// The journal's lines: an archive moved from the incoming folder to the merged one, and a central table about to
/// take the place of its rebuilt copy.
constexpr std::string_view claimedLine = "A";
constexpr std::string_view replacingLine = "R";

tables::Table holdExclusively(const TableFile& file) {
    auto table = file.openExclusive();
    if (table) return std::move(*table);
    // A computer that is not the support site has no central tables: the merge is refused there, and the program
    // goes on. A damaged one is no table in use: say what it is.
    if (table.error().number() == ErrorNumber::fileNotFound) throw refusal(table.error().message());
    if (table.error().number() != ErrorNumber::tableDamaged) {
        throw refusal(format("Tabela {} em uso em outro terminal", file.path().name()));
    }
    throw table.error();
}

/// The journal of a run, which only adds lines; each is written whole before the step that it names.
class MergeJournal {
public:
    MergeJournal(const os::FileSystem& files, const os::Path& central) : files_{files}, path_{central / journalName} {}

    void note(std::string_view kind, std::string_view first, std::string_view second = {}) {
        text_ += format("{}\t{}\t{}\n", kind, first, second);
        files_.replace(path_, text_);
    }
    void finish() const {
        if (files_.exists(path_)) files_.remove(path_);
    }

private:
    const os::FileSystem& files_;
    os::Path path_;
    std::string text_;
};

/// Puts the rebuilt copy in the central table's place, with its memo when it has one. Also what finishes a replace
/// that a kill halved.
void takeThePlaceOf(const TableFile& central, const TableFile& work) {
    central.replaceWith(work);
}

/// The rows, rebuilt aside and then put in the central table's place. The journal notes the copy whole before the
/// first rename, since the old table and the new memo together are neither.
void replace(const TableFile& central, std::string_view workName, const std::vector<Row>& rows, MergeJournal& journal) {
    const TableFile work = central.at(os::Path{std::string{workName}});
    {
        const tables::Table held = holdExclusively(central);
        tables::Table built = work.create(held.layout());
        built.appendAll(std::span<const Row>{rows});
    }
    journal.note(replacingLine, workName);
    takeThePlaceOf(central, work);
}

/// A table's open state for the merge: its layout and its rows, which are written back by `replace`.
struct Merged {
    TableFile file;
    tables::Table held;
    std::vector<Row> rows;

    explicit Merged(TableFile central)
        : file{std::move(central)}, held{holdExclusively(file)}, rows{held.rows().toVector()} {}

    /// The rows of a table that an archive brought, by field name, all read before any is taken; none where the
    /// archive has no such table. One that is no sound table is refused.
    Result<std::vector<Row>> sent(const os::Path& source) const {
        std::vector<Row> taken;
        if (!file.files().exists(source)) return taken;
        Result<tables::Table> from = exchange::openIncoming(file.files(), source);
        if (!from) return from.error();
        const Result<void> read = exchange::readIncoming([&] {
            for (const Row& row : from->rows()) {
                Row copy = held.blank();
                copy.copyFrom(row);
                taken.push_back(std::move(copy));
            }
        });
        if (!read) return read.error();
        return taken;
    }
};

/// The customers and suppliers that one archive brought.
struct Sent {
    std::vector<Row> customers;
    std::vector<Row> suppliers;
};

/// Unpacks the archive into the merge's own folder inside the incoming one, and reads both tables whole; the folder
/// goes again whatever the outcome. The refusal is the line to show.
Result<Sent> readArchive(const os::FileSystem& files, const os::Path& archive, const os::Path& incoming,
                         const Merged& customers, const Merged& suppliers) {
    const std::string kept = format("mantido em {}", incoming.name());
    // Not named after the archive, whose name is anyone's: `...ZIP` would make it `..`, the incoming folder's parent.
    const os::Path folder = os::makeFolderOfItsOwn(files, incoming / std::string{unpackFolder});
    const exchange::UnpackedFolder removedAtTheEnd{files, folder};
    if (!archive::unpack(files, archive, folder)) {
        return refusal(format("{}: arquivo danificado, {}", archive.name(), kept));
    }
    Sent sent;
    for (auto [table, name, rows] : {std::tuple{&customers, "cliente.dbf", &sent.customers},
                                     std::tuple{&suppliers, "forneced.dbf", &sent.suppliers}}) {
        Result<std::vector<Row>> read = table->sent(folder / name);
        if (!read) return refusal(format("{}: {} não é uma tabela válida, {}", archive.name(), name, kept));
        *rows = std::move(*read);
    }
    return sent;
}

/// Keeps the first row of each key, in order of key.
template <typename Key>
void keepFirstOfEachKey(std::vector<Row>& rows, const Key& key) {
    std::set<decltype(key(rows.front()))> seen;
    std::erase_if(rows, [&](const Row& row) { return !seen.insert(key(row)).second; });
    std::ranges::stable_sort(rows, {}, key);
}

std::pair<std::string, std::string> customerKey(const Row& row) {
    return {row.padded(data::cliente::nm_cli), row.padded(data::cliente::cpf_cli)};
}

/// One supplier per CNPJ; those without one are told apart by name, so that they are not merged into one.
std::pair<std::string, std::string> supplierKey(const Row& row) {
    const std::string cnpj = trim(row.get(data::forneced::cgc));
    return {row.padded(data::forneced::cgc), cnpj.empty() ? row.padded(data::forneced::nome) : std::string{}};
}

void cleanCustomers(std::vector<Row>& rows) {
    std::erase_if(
        rows, [](const Row& row) { return row.isEmpty(data::cliente::fone_cli) && row.isEmpty(data::cliente::obs_); });
    if (!rows.empty()) keepFirstOfEachKey(rows, customerKey);
}

void numberInOrder(std::vector<Row>& rows, const tables::TextField& code, std::size_t width) {
    std::int64_t position = 0;
    for (Row& row : rows) row.set(code, zeroPadded(++position, width));
}

/// Why no file of the merged folder can bear the name; nothing when one can.
std::optional<std::string> whyNoFileCanBeNamed(std::string_view name, const os::Path& merged) {
    const std::size_t room = std::min(longestName, longestPath - std::min(longestPath, merged.text().size() + 1));
    const std::size_t longest = room > buildingSuffix ? room - buildingSuffix : 0;
    if (name.empty()) return "nome não aceito";
    if (os::isDeviceName(name)) return "nome de dispositivo do Windows";
    if (!os::holdsOnlyWindowsCharacters(name)) return "nome com caracteres que o Windows não aceita";
    if (name.front() == ' ') return "nome começa com espaço";
    if (name.back() == ' ' || name.back() == '.') return "nome termina com espaço ou ponto";
    if (name.size() > longest) return format("nome com mais de {} caracteres", longest);
    if (!os::isPlainName(name)) return "nome não aceito";
    return std::nullopt;
}

/// The line that tells why the archive of that name was left unmerged where it lies.
std::string notMerged(std::string_view name, std::string_view why, const MergeFolders& folders) {
    return format("{}: {}, não pode ser guardado em {}; não foi juntado, mantido em {}", name, why,
                  folders.merged.name(), folders.incoming.name());
}

/// The file of the merged folder that the archive is to become: under its own name, or beside an archive of that
/// name that is already there or `taken` by one merged before it (in capitals), under the first of `NOME~2.ZIP`,
/// `NOME~3.ZIP`... that is free. The refusal is the line to show.
Result<os::Path> placeInMerged(const os::FileSystem& files, const os::Path& archive, const MergeFolders& folders,
                               const std::set<std::string>& taken) {
    std::string name = archive.name();
    for (int number = 2; files.exists(folders.merged / name) || taken.contains(upper(name)); ++number) {
        name = format("{}~{}{}", archive.stem(), number, archive.extension());
    }
    if (const std::optional<std::string> why = whyNoFileCanBeNamed(name, folders.merged)) {
        return refusal(notMerged(archive.name(), *why, folders));
    }
    return folders.merged / name;
}

/// What kept a file from being put in the merged folder, in a few words: the error's own message names the file that
/// the copy is built under, which no user knows.
std::string whyNotCopied(const Error& failure, const os::Path& merged) {
    if (failure.number() == ErrorNumber::diskFull) return format("disco cheio em {}", merged);
    if (failure.number() == ErrorNumber::readOnly || failure.number() == ErrorNumber::accessDenied) {
        return format("{} não aceita gravação", merged);
    }
    return failure.message();
}

/// Moves the archive to its place in the merged folder: it is copied there, and removed from the incoming folder only
/// once the copy reads back the same. Where any step fails the copy goes again, the archive stays, and the refusal is
/// the line to show.
Result<void> putAway(const os::FileSystem& files, const os::Path& archive, const os::Path& copy,
                     const MergeFolders& folders, MergeJournal& journal) {
    const auto refused = [&](std::string_view why) { return refusal(notMerged(archive.name(), why, folders)); };
    if (files.exists(folders.merged) && !files.isFolder(folders.merged)) {
        return refused(format("{} é um arquivo, não uma pasta", folders.merged));
    }
    if (Result<void> made = files.tryMakeFolder(folders.merged); !made) {
        return refused(whyNotCopied(made.error(), folders.merged));
    }
    // Claimed before the copy is begun: a kill from here on leaves a journal that tells the next run where it is.
    journal.note(claimedLine, archive.name(), copy.name());
    if (Result<void> copied = files.tryCopy(archive, copy); !copied) {
        return refused(whyNotCopied(copied.error(), folders.merged));
    }
    const auto original = files.tryRead(archive, largestStoreArchive);
    const auto copied = files.tryRead(copy, largestStoreArchive);
    std::optional<std::string> why;
    if (!original || !copied || *original != *copied) {
        why = "cópia não conferiu";
    } else if (Result<void> removed = files.tryRemove(archive); !removed) {
        why = format("não pôde ser retirado de {}", folders.incoming.name());
    }
    if (!why) return {};
    std::ignore = files.tryRemove(copy);
    return refused(*why);
}

/// Each archive taken from the incoming folder, with its place in the merged folder.
using Moved = std::vector<std::pair<os::Path, os::Path>>;

/// Puts each archive back where it came from, for a merge whose central tables could not be written.
void putBack(const os::FileSystem& files, const Moved& archives) {
    for (const auto& [archive, copy] : archives) std::ignore = files.tryRename(copy, archive);
}

/// Adds to the tables' rows those of each archive of the incoming folder that could be moved to the merged folder,
/// moving it first, and notes it in `moved`.
void takeArchives(const os::FileSystem& files, const MergeFolders& folders,
                  const std::function<void(const std::string&)>& show, Merged& customers, Merged& suppliers,
                  Moved& moved, MergeJournal& journal) {
    std::set<std::string> taken;
    // Anyone may drop files here: a link, another name of a file kept elsewhere or a pipe is no archive sent.
    os::FolderWalk walked = files.walk(folders.incoming / "*.ZIP");
    // Two archives sent under names that differ only in case are two archives, each merged as any other.
    os::takeTwinsAsFiles(files, walked);
    for (const os::Path& other : walked.passedOver) {
        show(format("{}: não é um arquivo comum desta pasta, mantido em {}", other.name(), folders.incoming.name()));
    }
    for (const std::string& name : walked.unnamable) {
        show(notMerged(name, whyNoFileCanBeNamed(name, folders.merged).value_or("nome não aceito"), folders));
    }
    for (const os::Path& archive : walked.files) {
        show(archive.name());
        const Result<os::Path> copy = placeInMerged(files, archive, folders, taken);
        if (!copy) {
            show(copy.error().message());
            continue;
        }
        if (const std::uint64_t size = files.size(archive); size > largestStoreArchive) {
            show(format("{}: {:.1f} MB, mais do que qualquer arquivo de uma loja, mantido em {}", archive.name(),
                        static_cast<double>(size) / megabyte, folders.incoming.name()));
            continue;
        }
        Result<Sent> sent = readArchive(files, archive, folders.incoming, customers, suppliers);
        if (!sent) {
            show(sent.error().message());
            continue;
        }
        // An archive is merged only once it has left the folder: one left behind would be merged again.
        if (Result<void> put = putAway(files, archive, *copy, folders, journal); !put) {
            show(put.error().message());
            continue;
        }
        std::ranges::move(sent->customers, std::back_inserter(customers.rows));
        std::ranges::move(sent->suppliers, std::back_inserter(suppliers.rows));
        moved.emplace_back(archive, *copy);
        taken.insert(upper(copy->name()));
        cleanCustomers(customers.rows);
        show(format("{} clientes", customers.rows.size()));
    }
}

/// The lines of the journal that a run stopped by a kill left, each split into its fields; none when there is none.
std::vector<std::vector<std::string>> journalLeft(const os::FileSystem& files, const os::Path& central) {
    std::vector<std::vector<std::string>> lines;
    const os::Path journal = central / journalName;
    if (!files.exists(journal)) return lines;
    for (const std::string& line : split(files.read(journal), '\n')) {
        std::vector<std::string> fields = split(line, '\t');
        // Only names of this job's own files count: the folder of each is the job's.
        if (fields.size() == 3 && os::isPlainName(fields[1]) &&
            (fields[0] == replacingLine || os::isPlainName(fields[2]))) {
            lines.push_back(std::move(fields));
        }
    }
    return lines;
}

/// Finishes each replace of a central table that the journal notes as begun: its copy was whole.
void finishReplaces(const std::vector<std::vector<std::string>>& journal, const TableFile& customerFile,
                    const TableFile& supplierFile) {
    for (const std::vector<std::string>& line : journal) {
        if (line[0] != replacingLine) continue;
        for (const auto& [central, work] : {std::pair{&customerFile, customerWork}, {&supplierFile, supplierWork}}) {
            if (line[1] == work) takeThePlaceOf(*central, central->at(os::Path{std::string{work}}));
        }
    }
}

/// Whether the central tables hold what a merge of the archive leaves there: each customer that it keeps and each
/// supplier, by their keys.
bool standsIn(Sent sent, const Merged& customers, const Merged& suppliers) {
    cleanCustomers(sent.customers);
    std::set<std::pair<std::string, std::string>> customerKeys;
    std::set<std::pair<std::string, std::string>> supplierKeys;
    for (const Row& row : customers.rows) customerKeys.insert(customerKey(row));
    for (const Row& row : suppliers.rows) supplierKeys.insert(supplierKey(row));
    return std::ranges::all_of(sent.customers,
                               [&](const Row& row) { return customerKeys.contains(customerKey(row)); }) &&
           std::ranges::all_of(sent.suppliers, [&](const Row& row) { return supplierKeys.contains(supplierKey(row)); });
}

/// Settles each archive that the journal claimed: one that never left the incoming folder loses its copy, one whose
/// rows the central tables hold stays merged, and any other goes back to be merged by this run. Judged by the tables,
/// so that no archive is merged twice nor lost.
void settleClaims(const os::FileSystem& files, const MergeFolders& folders,
                  const std::vector<std::vector<std::string>>& journal, const Merged& customers,
                  const Merged& suppliers) {
    for (const std::vector<std::string>& line : journal) {
        if (line[0] != claimedLine) continue;
        const os::Path archive = folders.incoming / line[1];
        const os::Path copy = folders.merged / line[2];
        if (!files.exists(copy)) continue;
        if (files.exists(archive)) {
            files.remove(copy);
            continue;
        }
        const Result<Sent> sent = readArchive(files, copy, folders.incoming, customers, suppliers);
        if (!sent || !standsIn(*sent, customers, suppliers)) files.rename(copy, archive);
    }
}

/// The central tables are plain files, read and written without index files: any that an opening by the schema left
/// there no longer matches the table once it is replaced.
void removeIndexFiles(const os::FileSystem& files, const os::Path& folder, const tables::TableDef& definition) {
    const TableFile indexed{files, folder, definition};
    for (const tables::IndexDef* index : definition.indexes) files.remove(indexed.indexPath(*index));
}

}  // namespace

int mergeInstallations(const os::FileSystem& files, const MergeFolders& folders,
                       const std::function<void(const std::string&)>& show) {
    const TableFile customerFile{files, folders.central / "cliente.dbf"};
    const TableFile supplierFile{files, folders.central / "forneced.dbf"};
    Moved archives;
    MergeJournal journal{files, folders.central};
    try {
        std::vector<Row> customers;
        std::vector<Row> suppliers;
        const std::vector<std::vector<std::string>> left = journalLeft(files, folders.central);
        finishReplaces(left, customerFile, supplierFile);
        {
            Merged customerTable{customerFile};
            Merged supplierTable{supplierFile};
            settleClaims(files, folders, left, customerTable, supplierTable);
            journal.finish();
            takeArchives(files, folders, show, customerTable, supplierTable, archives, journal);
            customers = std::move(customerTable.rows);
            suppliers = std::move(supplierTable.rows);
        }
        numberInOrder(customers, data::cliente::codigo, customerCodeWidth);
        if (!suppliers.empty()) keepFirstOfEachKey(suppliers, supplierKey);
        numberInOrder(suppliers, data::forneced::codigo, supplierCodeWidth);
        replace(customerFile, customerWork, customers, journal);
        replace(supplierFile, supplierWork, suppliers, journal);
        journal.finish();
    } catch (...) {
        // Their rows did not reach the central tables: the next run merges them, and merges again at most rows that
        // it keeps once. The journal stays for the next run to settle whatever the put-back could not.
        putBack(files, archives);
        throw;
    }
    removeIndexFiles(files, folders.central, data::cliente::table);
    removeIndexFiles(files, folders.central, data::forneced::table);
    show(format("{} arquivos", archives.size()));
    return static_cast<int>(archives.size());
}

std::string mergeInstallationArchives(common::Station& station) {
    std::string lines;
    forms::Form form{station.desktop(), "impzip", "Importar Arquivo"};
    form.row().button("importa arquivo zip", [&] {
        {
            const auto working = station.desktop().progress("importa arquivo zip");
            mergeInstallations(station.files(), MergeFolders{},
                               [&lines](const std::string& line) { lines += line + '\n'; });
        }
        // The lines stay on show until a key is pressed.
        station.desktop().pause(lines);
        form.close();
    });
    form.run();
    return lines;
}

}  // namespace orvak::maintenance
