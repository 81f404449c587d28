/*
 * Copies receivable and payable titles to the remote database and brings missing ones back.
 * Sending one title deletes its remote rows and inserts the local one in a single transaction.
 * Fetching reads the remote selection in a transaction, then compares it with the local table and
 * appends what is not held there. The whole receivables copy goes through the local table and
 * inserts or updates by title number. These paths first ask whether the connection answers and
 * give up before any transaction if it does not.
 */
#include "remote/titles.h"

#include <unordered_map>

#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "remote/link.h"
#include "remote/remote_table.h"

namespace orvak::remote {
namespace {

using tables::Row;

/// A receivable's number is the note's, a slash and the instalment's.
constexpr std::size_t noteLength = 7;

Filter titleKey(const Row& title, const tables::TextField& party, const tables::TextField& number) {
    return {{"codigo", trim(title[party])}, {"numero", trim(title[number])}};
}

/// Replaces the remote titles of the party and number by the local one.
bool copyTitle(const common::Station& station, const Row& title, std::string_view table, const ColumnMap& map) {
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return false;
    return inOneTransaction(station, connection, [&](odbc::Connection& link) -> Result<void> {
        RemoteTable remote{link, std::string{table}, map};
        // Removes all rows of that party and number, not just the first, so remote duplicates
        // shrink to the one row inserted next.
        if (Result<void> removed = remote.remove(titleKey(title, data::receber::codigo, data::receber::numero));
            !removed) {
            return removed;
        }
        return remote.insert(title);
    });
}

// Both conditions apply when both are given, and neither when both are empty, which selects the
// whole table. The note is cut to seven characters and matched as a prefix: 0001234 finds
// 0001234/1 and 0001234/2.
Filter selectionFilter(const TitleSelection& which) {
    Filter filter;
    if (!which.note.empty()) filter.push_back({"numero", left(which.note, noteLength), true});
    if (!which.party.empty()) filter.push_back({"codigo", which.party});
    return filter;
}

/// Whether the local table holds the title of that number and party, among the rows that share a key with it.
bool isHeld(const tables::Rows& candidates, const Row& title) {
    // Both sides are trimmed, so padding in either table does not make a held title look new.
    const std::string number = trim(title[data::receber::numero]);
    const std::string party = trim(title[data::receber::codigo]);
    for (const Row& held : candidates) {
        if (trim(held[data::receber::numero]) == number && trim(held[data::receber::codigo]) == party) return true;
    }
    return false;
}

using Candidates = std::function<tables::Rows(const tables::Table& local, const Row& title)>;

/// The remote titles of the selection as the local table would add them; nothing when the read failed, which was told.
/// A title whose figures no local column keeps is refused, naming it and its line, and not told.
std::optional<Result<std::vector<Row>>> readTitles(const common::Station& station, const TitleSelection& which,
                                                   const tables::TableDef& table, const ColumnMap& map,
                                                   const Candidates& candidates, std::string_view noCursor) {
    // Three outcomes must be kept apart: an empty optional when the read failed, an error inside
    // the result when a title was refused, and a list, perhaps empty, when all went well.
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) return std::nullopt;
    odbc::Answer fetched;
    const bool read = inOneTransaction(
        station, connection,
        [&](odbc::Connection& link) -> Result<void> {
            // Read for update: a party's titles are not changed by another branch meanwhile.
            Result<odbc::Answer> answer =
                RemoteTable{link, std::string{table.name}, map}.select(selectionFilter(which), !which.party.empty());
            if (!answer) return answer.error();
            // Moved out of the lambda so that the rows outlive the transaction. The local table is
            // opened and compared only after it has ended.
            fetched = std::move(*answer);
            return {};
        },
        noCursor);
    if (!read) return std::nullopt;
    const tables::Table local = station.open(table);
    std::vector<Row> added;
    for (std::size_t index = 0; index < fetched.rows.size(); ++index) {
        Row title = local.blank();
        if (Result<void> filled = map.fill(title, fetched, index); !filled) {
            return Result<std::vector<Row>>{
                refusal(format("Título {} de {}, linha {} da consulta a {} no banco remoto: {}. Nada foi gravado.",
                               trim(title[data::receber::numero]), trim(title[data::receber::codigo]), index + 1,
                               table.name, filled.error().message()))};
        }
        // The row must be filled before this test, because its number and party are what the
        // candidates are found and compared by.
        if (!isHeld(candidates(local, title), title)) added.push_back(title);
    }
    return Result<std::vector<Row>>{std::move(added)};
}

bool fetchTitles(const common::Station& station, const TitleSelection& which, const tables::TableDef& table,
                 const ColumnMap& map, const Candidates& candidates, std::string_view noCursor) {
    const std::optional<Result<std::vector<Row>>> added = readTitles(station, which, table, map, candidates, noCursor);
    // The empty optional is tested first, since there is no result to look into. Rows are appended
    // only after the complete selection has been read, so a refusal leaves the local table as it
    // was.
    if (!added || !station.succeeded(*added)) return false;
    station.open(table).appendAll(**added);
    return true;
}

/// The `Xint` columns that the remote title has filled stay as they are; the empty ones take the local `int` fields.
void keepFilledIntegrations(Row& title, const odbc::Answer& held, std::size_t index) {
    // Changes the local row before it is written. If the remote Xint2 is filled, its value goes
    // into the row's second int field and the update writes the same value back; if it is blank or
    // NULL, the local value stays and goes out. A column that the answer lacks is passed over.
    for (int number = 1; number <= 6; ++number) {
        const int column = held.columnOf(format("Xint{}", number));
        if (column < 0) continue;
        const odbc::Cell& remote = held.rows[index][static_cast<std::size_t>(column)];
        if (remote && !isBlank(*remote)) title.set(data::receber::intN[number], *remote);
    }
}

/// Where each title number first stands among the remote titles.
std::unordered_map<std::string, std::size_t> placesByNumber(const odbc::Answer& held) {
    const auto column = static_cast<std::size_t>(held.columnOf("numero"));
    std::unordered_map<std::string, std::size_t> places;
    for (std::size_t index = 0; index < held.rows.size(); ++index) {
        // emplace does not overwrite, so a number standing in rows 0 and 3 keeps place 0. A NULL
        // number counts as an empty one.
        places.emplace(trim(held.rows[index][column].value_or("")), index);
    }
    return places;
}

}  // namespace

ColumnMap receivableColumns() {
    return std::move(ColumnMap::of(data::receber::table, "dt_emissao", "baixaf").drop("checado"));
}

ColumnMap payableColumns() {
    return std::move(ColumnMap::of(data::apagar::table).rename("conta", "CONTA1"));
}

// Starts from the map for single titles, leaves out baixaf and sends the six local int fields to
// Xint1 to Xint6.
ColumnMap wholeCopyColumns() {
    ColumnMap map = receivableColumns();
    map.drop("baixaf");
    for (int number = 1; number <= 6; ++number) map.add(data::receber::intN[number], format("Xint{}", number));
    return map;
}

bool copyAllReceivables(const common::Station& station, const CopyProgress& progress) {
    const std::string connection = titlesDatabase(station);
    if (!answers(station, connection)) return false;
    // The local rows are read before the transaction opens, so the remote side does not wait for
    // that read.
    const tables::Rows local = station.open(data::receber::table).rows();
    return inOneTransaction(station, connection, [&](odbc::Connection& link) -> Result<void> {
        RemoteTable remote{link, "receber", wholeCopyColumns()};
        const Result<odbc::Answer> held = remote.select({});
        if (!held) return held.error();
        const auto places = placesByNumber(*held);
        std::size_t added = 0;
        for (Row title : local) {
            // Trimmed like the keys of the places, or padded numbers would miss their remote row
            // and be inserted again.
            const std::string number = trim(title[data::receber::numero]);
            const auto place = places.find(number);
            if (place == places.end()) {
                ++added;
                // An added title is numbered on from the rows read at the start: with 100 of them,
                // the third addition shows 103. A changed title shows its own place counted from
                // 1.
                if (progress) progress(format("{} {} INCLUI", held->rows.size() + added, number));
                if (Result<void> inserted = remote.insert(title); !inserted) return inserted;
                continue;
            }
            if (progress) progress(format("{} {} ALTERA", place->second + 1, number));
            // Must come before the update, which writes the Xint columns along with the rest and
            // would otherwise replace remote values with local ones.
            keepFilledIntegrations(title, *held, place->second);
            if (Result<void> changed = remote.update({{"numero", number}}, title); !changed) return changed;
        }
        return {};
    });
}

bool copyReceivable(const common::Station& station, const Row& title) {
    return copyTitle(station, title, "receber", receivableColumns());
}

bool copyPayable(const common::Station& station, const Row& title) {
    return copyTitle(station, title, "apagar", payableColumns());
}

namespace {

// Narrows the search by the first ten characters of the number, enough for 0001234/12. Longer
// numbers with the same beginning and other parties' titles may come along; isHeld then compares
// number and party in full.
tables::Rows receivablesOfNumber(const tables::Table& local, const Row& title) {
    return local.startingWith(data::receber::byNumero, {left(title[data::receber::numero], 10)});
}

}  // namespace

bool fetchReceivables(const common::Station& station, const TitleSelection& which) {
    return fetchTitles(station, which, data::receber::table, receivableColumns(), receivablesOfNumber,
                       writeFailedMessage);
}

// The same read as fetchReceivables, but nothing is appended: the caller gets the missing titles,
// or the refusal, and decides what to do with them.
std::optional<Result<std::vector<Row>>> readReceivables(const common::Station& station, const TitleSelection& which) {
    return readTitles(station, which, data::receber::table, receivableColumns(), receivablesOfNumber,
                      writeFailedMessage);
}

bool fetchPayables(const common::Station& station, const TitleSelection& which) {
    // A supplier's code selects all of its titles; the note counts only where no code is given.
    const TitleSelection selected{.note = which.party.empty() ? which.note : std::string{}, .party = which.party};
    // Takes all local titles of the supplier as candidates and leaves the number to isHeld.
    const auto candidates = [](const tables::Table& local, const Row& title) {
        return local.startingWith(data::apagar::byCodigoNumero, {title[data::apagar::codigo]});
    };
    return fetchTitles(station, selected, data::apagar::table, payableColumns(), candidates, fetchFailedMessage);
}

}  // namespace orvak::remote
