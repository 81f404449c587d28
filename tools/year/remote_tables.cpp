/*
 * Reads a table from the local files and from the remote database, brings both to the same text
 * cells, and reports where they part. Equal values must come out of localCell and remoteCell as
 * equal text, since the steps after them compare strings. Rows are grouped by the key column and
 * paired within each key, so the order in which either side yields them does not matter. A
 * separate check counts the rows of tables that are to stay empty.
 */
#include "year/remote_tables.h"

#include <algorithm>
#include <map>

#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "remote/titles.h"
#include "support/basics/mariadb_server.h"

namespace orvak::year {
namespace {

using tables::FieldType;

/// A row's values in the map's order, as both sides are compared: text without blanks at its ends, numbers at the
/// field's decimals, dates as ISO and empty for none, flags as 1 or 0.
using Cells = std::vector<std::string>;
/// The rows of each key.
using Keyed = std::map<std::string, std::vector<Cells>>;

/// What the database's client prints for a NULL.
constexpr std::string_view null = "NULL";

/// A column as the database's client prints it in batch mode, with a backslash before each backslash, tab and
/// line break that the value holds.
std::string unescaped(std::string_view column) {
    std::string value;
    for (std::size_t at = 0; at < column.size(); ++at) {
        // A backslash at the very end has nothing after it to read and is kept as it stands.
        if (column[at] != '\\' || at + 1 == column.size()) {
            value += column[at];
            continue;
        }
        // The character after the backslash is consumed with it, so two backslashes and a t give
        // one backslash and a t, not a tab.
        const char next = column[++at];
        if (next == 't') {
            value += '\t';
        } else if (next == 'n') {
            value += '\n';
        } else {
            value += next;
        }
    }
    return value;
}

std::string localCell(const tables::Row& row, const tables::FieldSpec& field) {
    const tables::Value value = row.value(field);
    switch (field.type) {
        case FieldType::number:
            // With two decimals, 48.7 is written as 48.70; remoteCell does the same, so that the
            // number of digits is no difference.
            return value.number().toString(field.decimals);
        case FieldType::date:
            // Empty text is also what remoteCell makes of a NULL date.
            return value.date().empty() ? std::string{} : value.date().iso();
        case FieldType::logical:
            return value.logical() ? "1" : "0";
        default:
            return trim(value.text());
    }
}

std::string remoteCell(std::string_view printed, const tables::FieldSpec& field) {
    // Tested before the escapes are undone. A NULL flag counts as false and a NULL text or date as
    // empty, whereas a NULL number becomes empty text and so differs from a local zero.
    if (printed == null) return field.type == FieldType::logical ? "0" : std::string{};
    const std::string value = unescaped(printed);
    // Dates and flags pass through as the client prints them, and therefore match only as ISO and
    // as 1 or 0.
    if (field.type != FieldType::number) return trim(value);
    const std::optional<Decimal> number = Decimal::parse(value);
    // A number that does not read stays as printed, and differs from every local one.
    return number ? number->toString(field.decimals) : value;
}

// The key's place among the mapped columns, and so within each row's cells. A key that the map
// lacks gives the map's size, at which the callers' cells.at(key) throws.
std::size_t keyPlace(const CopiedTable& table) {
    const auto columns = table.columns.columns();
    const auto found =
        std::ranges::find(columns, table.key, [](const remote::MappedColumn& mapped) { return mapped.column; });
    return static_cast<std::size_t>(found - columns.begin());
}

Keyed localRows(const common::Station& station, const CopiedTable& table) {
    const std::size_t key = keyPlace(table);
    Keyed rows;
    for (const tables::Row& row : station.open(table.local).rows()) {
        Cells cells;
        for (const remote::MappedColumn& mapped : table.columns.columns())
            cells.push_back(localCell(row, mapped.field));
        // The key is copied into the map before push_back takes the cells over; std::move on its
        // own moves nothing.
        rows[cells.at(key)].push_back(std::move(cells));
    }
    return rows;
}

Keyed remoteRows(const support::MariaDbServer& server, const CopiedTable& table) {
    const auto columns = table.columns.columns();
    std::string select;
    // The columns are named in the map's order, so that each printed column can be read by the
    // field at the same place.
    for (const remote::MappedColumn& mapped : columns) select += (select.empty() ? "`" : ", `") + mapped.column + "`";
    const std::size_t key = keyPlace(table);
    Keyed rows;
    for (const std::string& line : splitLines(server.sql(format("SELECT {} FROM `{}`;", select, table.remote)))) {
        // Split before the escapes are undone: a tab within a value is still a backslash and a t
        // here, and does not cut the column in two.
        const std::vector<std::string> printed = split(line, '\t');
        // A line with another count of columns is not taken as a row. Where the local table has
        // that row, the loss shows as a difference in count.
        if (printed.size() != columns.size()) continue;
        Cells cells;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            cells.push_back(remoteCell(printed[column], columns[column].field));
        }
        rows[cells.at(key)].push_back(std::move(cells));
    }
    return rows;
}

/// The rows of one key, paired in order of their values; a column that differs is a line.
void compareRows(const CopiedTable& table, const std::string& key, std::vector<Cells> local, std::vector<Cells> remote,
                 std::vector<std::string>& faults) {
    // With unequal counts nothing tells which rows belong together, so the counts are reported and
    // the columns are not compared.
    if (local.size() != remote.size()) {
        faults.push_back(format("the remote {} holds {} row(s) of {} {}, but the local table {}", table.remote,
                                remote.size(), table.key, key, local.size()));
        return;
    }
    // The lists are passed by value and can be sorted here. Once sorted, equal rows face each
    // other; rows that share a key but differ are paired by their place.
    std::ranges::sort(local);
    std::ranges::sort(remote);
    const auto columns = table.columns.columns();
    for (std::size_t row = 0; row < local.size(); ++row) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            if (local[row][column] == remote[row][column]) continue;
            faults.push_back(format("the remote {} row of {} {} has {} \"{}\", but the local one \"{}\"", table.remote,
                                    table.key, key, columns[column].column, remote[row][column], local[row][column]));
        }
    }
}

}  // namespace

std::vector<CopiedTable> copiedTables() {
    std::vector<CopiedTable> tables;
    // The map is the one that remote/titles.h provides, not a second list of columns kept here.
    tables.push_back({data::receber::table, "receber", remote::wholeCopyColumns(), "numero"});
    return tables;
}

// receber is absent because copiedTables names it. A table that a copy begins to write has to move
// from this list to that one.
std::vector<std::string> untouchedTables() {
    return {"apagar", "cliente", "entra", "filial", "forneced", "nfiscal", "notasaid", "saida"};
}

std::vector<std::string> remoteTableFaults(const common::Station& station, const support::MariaDbServer& server,
                                           const CopiedTable& table, long long& rows) {
    Keyed local = localRows(station, table);
    Keyed remote = remoteRows(server, table);
    std::vector<std::string> faults;
    for (auto& [key, held] : local) {
        // Counted before the move below, which takes the rows away. The count is added to `rows`,
        // not set.
        rows += static_cast<long long>(held.size());
        // For a key that only the local side has, remote[key] makes an empty entry, which
        // compareRows reports as 0 rows. The rows are moved out but the keys of `local` stay, and
        // the next loop relies on them.
        compareRows(table, key, std::move(held), std::move(remote[key]), faults);
    }
    for (auto& [key, held] : remote) {
        // Keys that the remote side alone holds are compared with no local rows, so each gives one
        // line with a local count of 0.
        if (!local.contains(key) && !held.empty()) compareRows(table, key, {}, std::move(held), faults);
    }
    return faults;
}

// Only counts are asked for, so nothing needs to be known of these tables' columns.
std::vector<std::string> untouchedTableFaults(const support::MariaDbServer& server,
                                              const std::vector<std::string>& tables) {
    std::vector<std::string> faults;
    for (const std::string& table : tables) {
        const long long count = leadingInteger(server.sql(format("SELECT COUNT(*) FROM `{}`;", table)));
        if (count != 0) faults.push_back(format("the remote {} holds {} row(s), but nothing copies it", table, count));
    }
    return faults;
}

}  // namespace orvak::year
