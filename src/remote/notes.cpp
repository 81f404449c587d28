#include "remote/notes.h"

#include <functional>

#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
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

/// The stages of a move, in order.
enum class Stage { none, header, items, titles };

/// How far a move has come: kept beside the tables from the first stage that the remote database holds to the end
/// of the move, so that a move cut short between a stage's commit there and the removal of its rows here is finished by
/// running it again, without sending again what went already and took its rows from here.
class MoveProgress {
public:
    MoveProgress(const common::Station& station, const std::string& note)
        : files_{station.files()}, file_{station.folders().company / "gravanota" / (note + ".txt")} {
        if (!files_.isFile(file_)) return;
        const std::vector<std::string> lines = splitLines(files_.read(file_));
        if (lines.size() < 2) return;
        customer = lines[0];
        sent_ = static_cast<Stage>(leadingInteger(lines[1]));
    }

    bool begun() const { return sent_ != Stage::none; }
    bool hasSent(Stage stage) const { return sent_ >= stage; }
    void sent(Stage stage) {
        sent_ = stage;
        files_.makeFolder(file_.parent());
        files_.replace(file_, customer + "\n" + std::to_string(static_cast<int>(stage)) + "\n");
    }
    void finish() const { files_.remove(file_); }

    /// The note's customer, whose remote titles the note's take the place of.
    std::string customer;

private:
    os::FileSystem files_;
    os::Path file_;
    Stage sent_ = Stage::none;
};

/// Sends the stage's rows, unless they went already, then deletes here exactly those rows that are left.
bool moveStage(const common::Station& station, const std::string& connection, std::string_view table,
               const ColumnMap& map, const Send& send, tables::Table& local, const std::vector<Row>& rows,
               MoveProgress& progress, Stage stage) {
    if (!progress.hasSent(stage)) {
        const bool sent = inOneTransaction(station, connection, [&](odbc::Connection& link) {
            RemoteTable remote{link, std::string{table}, map};
            return send(remote);
        });
        if (!sent) return false;
        progress.sent(stage);
    }
    for (const Row& row : rows) {
        if (!station.succeeded(local.remove(row))) return false;
    }
    return true;
}

/// A table of the company folder, made anew with the local layout, with the fetched rows that `keep` takes.
void writeWorkTable(const common::Station& station, std::string_view name, const tables::TableDef& layout,
                    const ColumnMap& map, const odbc::Answer& fetched, const std::function<bool(const Row&)>& keep) {
    tables::Table table =
        tables::TableFile{station.files(), station.folders().company / std::string{name}}.create(layout.fields);
    std::vector<Row> rows;
    for (std::size_t index = 0; index < fetched.rows.size(); ++index) {
        Row row = table.blank();
        map.fill(row, fetched, index);
        if (keep(row)) rows.push_back(row);
    }
    table.appendAll(rows);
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

/// Appends the items and the first header, unless this folder has the note already; answers the header. The header
/// goes last: a fetch that a crash cut short before it has appended items, which the next one does not append again.
Row appendNote(const common::Station& station, const std::string& note, const RemoteNote& remote) {
    tables::Table headers = station.open(data::notasaid::table);
    Row header = headers.blank();
    noteHeaderColumns().fill(header, remote.header, 0);
    if (headers.contains(data::notasaid::byNota, {note})) return header;

    tables::Table lines = station.open(data::saida::table);
    std::vector<Row> items;
    for (std::size_t index = 0; index < remote.items.rows.size(); ++index) {
        Row item = lines.blank();
        noteItemColumns().fill(item, remote.items, index);
        items.push_back(item);
    }
    lines.appendAll(tables::notYetHeld(items, lines.matching(data::saida::byNota, {note}).toVector()));
    headers.append(header);
    return header;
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
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return false;
    MoveProgress progress{station, note};
    tables::Table headers = station.open(data::notasaid::table);
    const std::optional<Row> found = headers.find(data::notasaid::byNota, {note});
    if (!found && !progress.begun()) return false;
    if (!progress.begun()) progress.customer = trim((*found)[data::notasaid::cliente]);
    // Another branch's header of the same number, if the database holds one, stays.
    const Send header = [&](RemoteTable& remote) { return remote.deleteAndInsert(ofNote(note), *found); };
    const std::vector<Row> headerRows = found ? std::vector{*found} : std::vector<Row>{};
    if (!moveStage(station, connection, "notasaid", noteHeaderColumns(), header, headers, headerRows, progress,
                   Stage::header)) {
        return false;
    }

    tables::Table items = station.open(data::saida::table);
    const std::vector<Row> itemRows = items.matching(data::saida::byNota, {note}).toVector();
    const Send allItems = [&](RemoteTable& remote) { return remote.replaceGroup(ofNote(note), itemRows); };
    if (!moveStage(station, connection, "saida", noteItemColumns(), allItems, items, itemRows, progress,
                   Stage::items)) {
        return false;
    }

    tables::Table titles = station.open(data::receber::table);
    const std::vector<Row> titleRows = titlesOf(titles, note);
    // The remote titles of the note's number under another customer are not the note's.
    const Filter ofTitles{{"numero", note, true}, {"codigo", progress.customer}};
    const Send allTitles = [&](RemoteTable& remote) { return remote.replaceGroup(ofTitles, titleRows); };
    if (!moveStage(station, connection, "receber", receivableColumns(), allTitles, titles, titleRows, progress,
                   Stage::titles)) {
        return false;
    }
    progress.finish();
    return true;
}

Fetched fetchNote(const common::Station& station, const std::string& note) {
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return Fetched::unreachable;
    const std::optional<RemoteNote> remote = readNote(station, connection, note);
    if (!remote) return Fetched::failed;
    if (remote->header.rows.empty()) {
        station.tell("Arquivo invalido");
        return Fetched::noNote;
    }
    const Row header = appendNote(station, note, *remote);
    const bool titles = fetchReceivables(station, {.note = note, .party = trim(header[data::notasaid::cliente])});
    if (!titles) return Fetched::failed;
    // The note is here again: a later move of it starts afresh, whatever an earlier one left of its progress.
    MoveProgress{station, note}.finish();
    return Fetched::note;
}

FetchedPurchase fetchPurchaseNote(const common::Station& station, const std::string& accessKey) {
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return {.outcome = Fetched::unreachable};
    const ColumnMap headerColumns = ColumnMap::of(data::nfiscal::table);
    const ColumnMap lineColumns = ColumnMap::of(data::entra::table);
    odbc::Answer headers;
    odbc::Answer lines;
    PurchaseNote found;
    const bool read = inOneTransaction(station, connection, [&](odbc::Connection& link) -> Result<void> {
        Result<odbc::Answer> header = RemoteTable{link, "nfiscal", headerColumns}.select({{"chavenota", accessKey}});
        if (!header) return header.error();
        headers = std::move(*header);
        Row first{data::nfiscal::table};
        if (!headers.rows.empty()) headerColumns.fill(first, headers, 0);
        found.supplier = trim(first[data::nfiscal::cod_fornec]);
        found.number = padRight(left(first[data::nfiscal::codigo], entryNumberLength), entryNumberWidth);
        Result<odbc::Answer> line = RemoteTable{link, "entra", lineColumns}.select({{"n_fiscal", found.number}});
        if (!line) return line.error();
        lines = std::move(*line);
        return {};
    });
    if (!read) return {};
    writeWorkTable(station, "NFTTMP", data::nfiscal::table, headerColumns, headers, [](const Row&) { return true; });
    writeWorkTable(station, "ENTTMP", data::entra::table, lineColumns, lines,
                   [&](const Row& line) { return trim(line[data::entra::cod_fornec]) == found.supplier; });
    return {.outcome = Fetched::note, .note = found};
}

}  // namespace orvak::remote
