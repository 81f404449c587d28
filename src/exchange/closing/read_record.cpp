/*
 * Gathers, table by table, the rows that a closing read takes out and puts in, writes them to the
 * tables and keeps them as files from which the read can be undone. `save` writes the lists to a
 * fresh folder, `apply` changes the tables, `keepPlaces` then notes where the new rows begin, and
 * `keepRowsAsRepaired` uses those places to store the rows as later repairs left them. `undoRead`
 * works from the folder alone: it matches rows by content, takes out those it finds and appends
 * the ones once removed.
 */
#include "exchange/closing/read_record.h"

#include <unordered_map>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::exchange {
namespace {

using tables::Row;

// Returned by reference for a table without changes, so it has to outlive every call.
const std::vector<Row> none;

/// Every value of the row, so that two rows of one layout that hold the same are told as one.
std::string signature(const Row& row) {
    std::string text;
    for (const tables::Column& column : row.layout().columns()) {
        text += row.value(column).text();
        // The separator keeps neighbouring values apart: without it "ab" and "c" would give the
        // same text as "a" and "bc".
        text += '\x1F';
    }
    return text;
}

os::Path addedFile(const os::Path& folder, const tables::TableDef& table) {
    return folder / format("A_{}.dbf", table.file);
}

os::Path removedFile(const os::Path& folder, const tables::TableDef& table) {
    return folder / format("R_{}.dbf", table.file);
}

/// The rows put in as the repairs after the read left them; where there is none, the read's own are in `addedFile`.
os::Path repairedFile(const os::Path& folder, const tables::TableDef& table) {
    return folder / format("S_{}.dbf", table.file);
}

/// Where in the table the read put its first row.
os::Path placeFile(const os::Path& folder, const tables::TableDef& table) {
    return folder / format("P_{}.txt", table.file);
}

std::vector<Row> rowsIn(const os::FileSystem& files, const os::Path& file, const tables::Layout& layout) {
    std::vector<Row> rows;
    // A table that the read did not touch has no file here, and counts as one with no rows.
    if (!files.exists(file)) return rows;
    const auto shared = std::make_shared<tables::Layout>(layout.fields(), layout.level());
    for (const Row& kept : tables::TableFile{files, file}.openForReading().rows()) {
        Row row{shared};
        row.copyFrom(kept);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The repaired rows replace the read's own as a whole; the two files are never mixed.
std::vector<Row> addedRows(const os::FileSystem& files, const os::Path& folder, const tables::TableDef& table,
                           const tables::Layout& layout) {
    const os::Path repaired = repairedFile(folder, table);
    return rowsIn(files, files.exists(repaired) ? repaired : addedFile(folder, table), layout);
}

/// Takes the rows out and puts the others in after the table's last row; a packed table keeps no row taken out.
void replaceRows(common::SecuredTables& secured, const tables::TableDef& table, std::span<const Row> removed,
                 std::span<const Row> added, bool packed) {
    tables::Table& stored = secured[table];
    stored.batch([&] { secured.remove(table, removed); });
    // Packing comes before the append and only when something was taken out, so the rows put in
    // end the table, which is what `keepPlaces` counts on.
    if (packed && !removed.empty()) stored.pack();
    stored.batch([&] { stored.appendAll(added); });
}

}  // namespace

void ReadChanges::remove(const tables::TableDef& table, const Row& row) {
    // Tables are told apart by the address of their definition, so every call must pass the same
    // `TableDef` object.
    changes_[&table].removed.push_back(row);
}

void ReadChanges::add(const tables::TableDef& table, Row row) {
    changes_[&table].added.push_back(std::move(row));
}

void ReadChanges::change(const tables::TableDef& table, const Row& before, Row after) {
    // Both versions are kept in full: an undo takes out `after` and puts `before` back.
    remove(table, before);
    add(table, std::move(after));
}

const std::vector<Row>& ReadChanges::added(const tables::TableDef& table) const {
    const auto found = changes_.find(&table);
    return found == changes_.end() ? none : found->second.added;
}

const std::vector<Row>& ReadChanges::removed(const tables::TableDef& table) const {
    const auto found = changes_.find(&table);
    return found == changes_.end() ? none : found->second.removed;
}

std::vector<const tables::TableDef*> ReadChanges::tables() const {
    std::vector<const tables::TableDef*> touched;
    touched.reserve(changes_.size());
    for (const auto& [table, rows] : changes_) touched.push_back(table);
    return touched;
}

void ReadChanges::apply(common::SecuredTables& secured, const TableSet& packed) const {
    for (const auto& [table, rows] : changes_) {
        replaceRows(secured, *table, rows.removed, rows.added, packed.contains(table));
    }
}

void ReadChanges::keepPlaces(common::SecuredTables& secured, const os::FileSystem& files,
                             const os::Path& folder) const {
    for (const auto& [table, rows] : changes_) {
        // The rows put in are the last ones, so this is the number of records before them: 120
        // records with 5 put in give 115. It holds only while nothing has been appended since
        // `apply`.
        const auto first = secured[*table].recordCount() - static_cast<int>(rows.added.size());
        files.replace(placeFile(folder, *table), std::to_string(first));
    }
    files.syncFolder(folder);
}

// The old folder goes first because a repaired file left in it would be preferred by `addedRows`
// to the rows saved now. Both files are written for each changed table, even when one list is
// empty.
void ReadChanges::save(const os::FileSystem& files, const os::Path& folder) const {
    // The record lies in the folder of the company's reads.
    files.removeFolder(folder, folder.parent());
    files.makeFolder(folder);
    for (const auto& [table, rows] : changes_) {
        const std::span<const tables::FieldSpec> fields = table->fields;
        tables::TableFile{files, addedFile(folder, *table)}.create(fields).appendAll(rows.added);
        tables::TableFile{files, removedFile(folder, *table)}.create(fields).appendAll(rows.removed);
    }
    files.syncFolder(folder);
}

void keepRowsAsRepaired(common::SecuredTables& secured, const os::FileSystem& files, const os::Path& folder,
                        std::span<const tables::TableDef* const> candidates) {
    for (const tables::TableDef* table : candidates) {
        const os::Path place = placeFile(folder, *table);
        // No place means that the read changed nothing in this table.
        if (!files.exists(place)) continue;
        const tables::Table& stored = secured[*table];
        std::vector<Row> added = addedRows(files, folder, *table, stored.layout());
        // The place counts the records before the first row put in, so the number is raised before
        // each read: 115 leads to record 116. Records must not have been renumbered since
        // `keepPlaces`, or other rows would be read as the read's own.
        auto number = static_cast<tables::RecordNumber>(leadingInteger(files.read(place)));
        for (Row& row : added) {
            const std::optional<Row> now = stored.read(++number);
            if (now && !now->deleted()) row.copyFrom(*now);
        }
        // Built aside and put in place with its memo: the undo reads the repaired rows whole, or the read's.
        const tables::TableFile aside{files, folder / format("N_{}.dbf", table->file)};
        const tables::TableFile repaired{files, repairedFile(folder, *table)};
        aside.create(table->fields).appendAll(added);
        repaired.replaceWith(aside);
    }
    files.syncFolder(folder);
}

os::Path readRecordFolder(const os::Path& company, int sequence) {
    // Sequence 42 gives `leituras/0042`.
    return company / "leituras" / format("{:04}", sequence);
}

UndoReport undoRead(common::SecuredTables& secured, const os::FileSystem& files, const os::Path& folder,
                    std::span<const tables::TableDef* const> candidates, const TableSet& packed) {
    UndoReport report;
    for (const tables::TableDef* table : candidates) {
        tables::Table& stored = secured[*table];
        // Counts how many copies of each row may go, since rows with equal contents cannot be told
        // apart: if the read put in two and the table holds three, the first two found are taken
        // and the third stays.
        std::unordered_map<std::string, int> wanted;
        const std::vector<Row> added = addedRows(files, folder, *table, stored.layout());
        for (const Row& row : added) ++wanted[signature(row)];
        // Rows are only collected during the scan and removed after it, so the table does not
        // change while it is being walked.
        std::vector<Row> doomed;
        for (const Row& row : stored.rows()) {
            const auto found = wanted.find(signature(row));
            if (found == wanted.end() || found->second == 0) continue;
            --found->second;
            doomed.push_back(row);
        }
        const std::vector<Row> removed = rowsIn(files, removedFile(folder, *table), stored.layout());
        // The same step as in `apply` with the roles exchanged; rows put back land at the table's
        // end, not where they stood before.
        replaceRows(secured, *table, doomed, removed, packed.contains(table));
        report.taken += static_cast<int>(doomed.size());
        // Each row taken used up one that was wanted, so this is never negative: 5 put in and 3
        // found give 2 missing.
        report.missing += static_cast<int>(added.size() - doomed.size());
        report.restored += static_cast<int>(removed.size());
    }
    return report;
}

}  // namespace orvak::exchange
