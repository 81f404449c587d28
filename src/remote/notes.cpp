#include "remote/notes.h"

#include <array>
#include <functional>

#include "common/numbering/note_numbers.h"
#include "common/stock/posting_journal.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/held_rows.h"
#include "remote/link.h"
#include "remote/remote_table.h"
#include "remote/titles.h"

namespace orvak::remote {
namespace {

using tables::Row;

constexpr std::size_t noteLength = 7;
/// `n_fiscal` of `entra` holds the first six characters of the purchase note's number, then five blanks.
constexpr std::size_t entryNumberLength = 6;
constexpr std::size_t entryNumberWidth = 11;

Filter ofNote(const std::string& note) {
    return {{"nota", note}};
}

/// How a stage puts its rows in place of the remote ones.
using Send = std::function<Result<void>(RemoteTable& remote)>;

/// How far a move has come. `header` stands only in files that earlier versions left, which removed the header here
/// before they sent the items.
enum class Stage { none, header, note, titles };

/// Where a move of the note keeps how far it has come. The number, typed or read from a table, must make one plain name
/// of that folder.
Result<os::Path> progressFile(const common::Station& station, const std::string& note) {
    return os::entryIn(station.folders().company / "gravanota", note + ".txt");
}

/// How far a move has come: kept beside the tables from the first removal here to the end of the move, so that a move
/// cut short while it removed a stage's rows here is finished by running it again, without sending again what went
/// already and has part of its rows gone from here. A stage whose rows are all still here is simply sent again.
class MoveProgress {
public:
    MoveProgress(const common::Station& station, const std::string& note)
        : files_{station.files()}, file_{progressFile(station, note).value()} {
        if (!files_.isFile(file_)) return;
        const std::vector<std::string> lines = splitLines(files_.read(file_));
        if (lines.size() < 2) return;
        sent_ = static_cast<Stage>(leadingInteger(lines[1]));
    }

    bool begun() const { return sent_ != Stage::none; }
    bool hasSent(Stage stage) const { return sent_ >= stage; }
    /// The stage's rows are in the remote database, and are about to be removed here.
    void sent(Stage stage) {
        sent_ = stage;
        files_.makeFolder(file_.parent());
        // The first line, once the titles' customer, is kept so that older versions read the file.
        files_.replace(file_, "\n" + std::to_string(static_cast<int>(stage)) + "\n");
    }
    void finish() const { files_.remove(file_); }

private:
    os::FileSystem files_;
    os::Path file_;
    Stage sent_ = Stage::none;
};

/// Sends a table's rows of the note in one transaction, after the connection test that each stage makes.
bool send(const common::Station& station, const std::string& connection, std::string_view table, const ColumnMap& map,
          const Send& rows) {
    if (!answers(station, connection)) return false;
    return inOneTransaction(station, connection, [&](odbc::Connection& link) {
        RemoteTable remote{link, std::string{table}, map};
        return rows(remote);
    });
}

/// Deletes here exactly the rows that were sent.
bool removeHere(const common::Station& station, tables::Table& local, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        if (!station.succeeded(local.remove(row))) return false;
    }
    return true;
}

/// A remote row's figures that its local field cannot keep, named: `what` says which row, from the 1 of its line.
Result<void> filled(const ColumnMap& map, Row& row, const odbc::Answer& fetched, std::size_t index,
                    std::string_view what) {
    Result<void> done = map.fill(row, fetched, index);
    if (!done) return refusal(format("{}, linha {} no banco remoto: {}", what, index + 1, done.error().message()));
    return done;
}

/// The fetched rows that `keep` takes, in the local layout. One whose figures do not fit is refused.
Result<std::vector<Row>> rowsOf(const tables::TableDef& layout, const ColumnMap& map, const odbc::Answer& fetched,
                                const std::function<bool(const Row&)>& keep, std::string_view what) {
    std::vector<Row> rows;
    for (std::size_t index = 0; index < fetched.rows.size(); ++index) {
        Row row{layout};
        if (Result<void> done = filled(map, row, fetched, index, what); !done) return done.error();
        if (keep(row)) rows.push_back(row);
    }
    return rows;
}

/// A table of the company folder, made anew with the local layout, with the rows.
void writeWorkTable(const common::Station& station, std::string_view name, const tables::TableDef& layout,
                    const std::vector<Row>& rows) {
    tables::Table table =
        tables::TableFile{station.files(), station.folders().company / std::string{name}}.create(layout.fields);
    std::vector<Row> stored;
    for (const Row& row : rows) stored.push_back(Row{table.blank()}.copyFrom(row));
    table.appendAll(stored);
}

/// A note's rows in the remote database.
struct RemoteNote {
    odbc::Answer header;
    odbc::Answer items;
};

std::optional<RemoteNote> readNote(const common::Station& station, const std::string& connection,
                                   const std::string& note) {
    RemoteNote remote;
    const bool read = inOneTransaction(station, connection, [&](odbc::Connection& link) -> Result<void> {
        Result<odbc::Answer> header = RemoteTable{link, "notasaid", noteHeaderColumns()}.select(ofNote(note));
        if (!header) return header.error();
        Result<odbc::Answer> items = RemoteTable{link, "saida", noteItemColumns()}.select(ofNote(note));
        if (!items) return items.error();
        remote = {std::move(*header), std::move(*items)};
        return {};
    });
    return read ? std::optional{std::move(remote)} : std::nullopt;
}

/// A note as it will be appended: its first header and its items, each figure held against its column.
struct NoteRows {
    Row header;
    std::vector<Row> items;
};

Result<NoteRows> noteRowsOf(const common::Station& station, const std::string& note, const RemoteNote& remote) {
    NoteRows rows{.header = station.open(data::notasaid::table).blank(), .items = {}};
    const std::string what = "Nota " + note;
    if (auto done = filled(noteHeaderColumns(), rows.header, remote.header, 0, what); !done) return done.error();
    const tables::Table lines = station.open(data::saida::table);
    for (std::size_t index = 0; index < remote.items.rows.size(); ++index) {
        Row item = lines.blank();
        if (auto done = filled(noteItemColumns(), item, remote.items, index, what + ", item"); !done) {
            return done.error();
        }
        // The copy keeps no note numbers of the items: they carry their header's, as every sale's lines do.
        common::carryNoteNumbers(item, rows.header);
        rows.items.push_back(item);
    }
    return rows;
}

/// Appends the items and the header, unless this folder has the note already. The header goes last: a fetch that a
/// crash cut short before it has appended items, which the next one does not append again.
/// A fetch writes these three tables only: the items, the receivables, and the header last.
constexpr std::array fetchTables{&data::saida::table, &data::receber::table, &data::notasaid::table};
constexpr std::string_view fetchJournalName = "note-fetch.journal";

os::Path fetchJournalOf(const common::Station& station) {
    return station.folders().company / fetchJournalName;
}

/// Appends the note's items and header, unless the header is here already, and its receivables. The header is the
/// last write: a note found here has its items and titles, and a fetch cut short before it is taken back whole.
void appendNote(const common::Station& station, const std::string& note, const NoteRows& rows,
                const std::vector<Row>& titles) {
    tables::Table headers = station.open(data::notasaid::table);
    tables::Table lines = station.open(data::saida::table);
    tables::Table receivables = station.open(data::receber::table);
    const bool held = headers.contains(data::notasaid::byNota, {note});
    const std::vector<Row> items =
        held ? std::vector<Row>{}
             : tables::notYetHeld(rows.items, lines.matching(data::saida::byNota, {note}).toVector());
    common::PostingJournal journal;
    for (const Row& item : items) journal.append(data::saida::table, lines.recordCount(), item);
    for (const Row& title : titles) journal.append(data::receber::table, receivables.recordCount(), title);
    if (!held) journal.append(data::notasaid::table, headers.recordCount(), rows.header);
    common::PostingJournal::guarded(station, fetchJournalOf(station), fetchTables, [&] {
        journal.write(station, fetchJournalOf(station));
        if (!items.empty()) lines.appendAll(items);
        if (!titles.empty()) receivables.appendAll(titles);
        if (!held) headers.append(rows.header);
        common::PostingJournal::finish(station, fetchJournalOf(station));
    });
}

/// The receivables whose number begins with the note's.
std::vector<Row> titlesOf(const tables::Table& titles, const std::string& note) {
    std::vector<Row> found;
    for (const Row& title : titles.startingWith(data::receber::byNumero, {note})) {
        if (left(title[data::receber::numero], noteLength) == note) found.push_back(title);
    }
    return found;
}

}  // namespace

ColumnMap noteHeaderColumns() {
    return std::move(ColumnMap::of(data::notasaid::table, "emp", "nprot").rename("mod", "MOD1"));
}

ColumnMap noteItemColumns() {
    return std::move(ColumnMap::of(data::saida::table, "nota", "bicms").rename("desc", "desc1"));
}

bool moveNote(const common::Station& station, const std::string& note) {
    if (!station.succeeded(progressFile(station, note))) return false;
    const std::string connection = copyDatabase(station);
    MoveProgress progress{station, note};
    tables::Table headers = station.open(data::notasaid::table);
    const std::optional<Row> found = headers.find(data::notasaid::byNota, {note});
    if (!found && !progress.begun()) return false;
    tables::Table items = station.open(data::saida::table);
    const std::vector<Row> itemRows = items.matching(data::saida::byNota, {note}).toVector();
    const std::vector<Row> headerRows = found ? std::vector{*found} : std::vector<Row>{};

    // The header and the items are both sent before either leaves this folder: a failed stage leaves the note whole.
    if (!progress.hasSent(Stage::note)) {
        // Another branch's header of the same number, if the database holds one, stays.
        const Send header = [&](RemoteTable& remote) { return remote.deleteAndInsert(ofNote(note), *found); };
        if (found && !send(station, connection, "notasaid", noteHeaderColumns(), header)) return false;
        const Send allItems = [&](RemoteTable& remote) { return remote.replaceGroup(ofNote(note), itemRows); };
        if (!send(station, connection, "saida", noteItemColumns(), allItems)) return false;
        progress.sent(Stage::note);
    }
    if (!removeHere(station, items, itemRows) || !removeHere(station, headers, headerRows)) return false;

    tables::Table titles = station.open(data::receber::table);
    const std::vector<Row> titleRows = titlesOf(titles, note);
    if (!progress.hasSent(Stage::titles) && !titleRows.empty()) {
        // The customer of the first title: the note's titles of that number under another customer stay there.
        const Filter ofTitles{{"numero", note, true}, {"codigo", trim(titleRows.front()[data::receber::codigo])}};
        const Send allTitles = [&](RemoteTable& remote) { return remote.replaceGroup(ofTitles, titleRows); };
        if (!send(station, connection, "receber", receivableColumns(), allTitles)) return false;
        progress.sent(Stage::titles);
    }
    if (!removeHere(station, titles, titleRows)) return false;
    progress.finish();
    return true;
}

Fetched fetchNote(const common::Station& station, const std::string& note) {
    // A fetch cut short before would leave rows of its own among those that this one leaves out as here already.
    recoverNoteFetch(station);
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return Fetched::unreachable;
    const std::optional<RemoteNote> remote = readNote(station, connection, note);
    if (!remote) return Fetched::failed;
    if (remote->header.rows.empty()) {
        station.tell("Arquivo invalido");
        return Fetched::noNote;
    }
    // The note, its items and its titles are all read and checked before the first of them is written.
    const Result<NoteRows> rows = noteRowsOf(station, note, *remote);
    if (!station.succeeded(rows)) return Fetched::failed;
    const std::optional<Result<std::vector<Row>>> titles =
        readReceivables(station, {.note = note, .party = trim(rows->header[data::notasaid::cliente])});
    if (!titles || !station.succeeded(*titles)) return Fetched::failed;
    appendNote(station, note, *rows, **titles);
    // The note is here again: a later move of it starts afresh, whatever an earlier one left of its progress. A number
    // that names no file of that folder never had one, since its move is refused.
    if (progressFile(station, note)) MoveProgress{station, note}.finish();
    return Fetched::note;
}

void recoverNoteFetch(const common::Station& station) {
    common::PostingJournal::settle(station, fetchJournalOf(station), fetchTables);
}

FetchedPurchase fetchPurchaseNote(const common::Station& station, const std::string& accessKey) {
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return {.outcome = Fetched::unreachable};
    const ColumnMap headerColumns = ColumnMap::of(data::nfiscal::table);
    const ColumnMap lineColumns = ColumnMap::of(data::entra::table);
    odbc::Answer headers;
    odbc::Answer lines;
    PurchaseNote found;
    Result<void> headerRead;
    const bool read = inOneTransaction(station, connection, [&](odbc::Connection& link) -> Result<void> {
        Result<odbc::Answer> header = RemoteTable{link, "nfiscal", headerColumns}.select({{"chavenota", accessKey}});
        if (!header) return header.error();
        headers = std::move(*header);
        Row first{data::nfiscal::table};
        if (!headers.rows.empty()) {
            // Told after the transaction, which would tell only that it failed.
            headerRead = filled(headerColumns, first, headers, 0, "Nota de entrada " + accessKey);
            if (!headerRead) return {};
        }
        found.supplier = trim(first[data::nfiscal::cod_fornec]);
        found.number = padRight(left(first[data::nfiscal::codigo], entryNumberLength), entryNumberWidth);
        Result<odbc::Answer> line = RemoteTable{link, "entra", lineColumns}.select({{"n_fiscal", found.number}});
        if (!line) return line.error();
        lines = std::move(*line);
        return {};
    });
    if (!read || !station.succeeded(headerRead)) return {};
    // Both work tables are read and checked before either is made.
    const std::string what = "Nota de entrada " + accessKey;
    const Result<std::vector<Row>> header = rowsOf(
        data::nfiscal::table, headerColumns, headers, [](const Row&) { return true; }, what);
    if (!station.succeeded(header)) return {};
    const Result<std::vector<Row>> items = rowsOf(
        data::entra::table, lineColumns, lines,
        [&](const Row& line) { return trim(line[data::entra::cod_fornec]) == found.supplier; }, what + ", item");
    if (!station.succeeded(items)) return {};
    writeWorkTable(station, "NFTTMP", data::nfiscal::table, *header);
    writeWorkTable(station, "ENTTMP", data::entra::table, *items);
    return {.outcome = Fetched::note, .note = found};
}

}  // namespace orvak::remote
