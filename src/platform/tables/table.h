#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/base/result.h"
#include "platform/tables/locked_row.h"
#include "platform/tables/rows.h"

namespace orvak::os {
class Path;
}

namespace orvak::tables {

/// How long to wait for a row that another terminal holds.
using Patience = std::chrono::milliseconds;
/// Outlasts another terminal's write, but not its operator.
constexpr Patience briefWait{150};
/// For a counter, which is held often but never for long.
constexpr Patience counterWait{10'000};

struct TablePart;

/// An open table; a TableFile opens it. Opening is cheap, so open one where it is needed.
///
/// Copies are the same opening, for one thread. Two openings are as two terminals, even in one process: each sees what
/// the other writes, and cannot lock a row that the other holds. Every write is durable when it returns and keeps all
/// indexes true. An index that is missing, stale or damaged is rebuilt when it is next needed.
///
/// Deleted rows are hidden unless a call says otherwise. A damaged table file or a failing disk throws.
class Table {
public:
    const os::Path& path() const;
    const Layout& layout() const;
    bool has(const FieldSpec& field) const { return layout().has(field); }
    /// The field found once, for a loop that reads it from many of the table's rows.
    template <typename T>
    FieldHandle<T> handle(const Field<T>& field) const {
        return FieldHandle<T>{sharedLayout(), field};
    }

    /// How many rows the file holds, deleted ones included. `rows().count()` leaves those out.
    int recordCount() const;
    bool empty() const { return rows().empty(); }

    /// In stored order.
    Rows rows() const;
    Rows rows(const IndexDef& index) const;
    /// In stored order, the rows numbered from `first` to before `end`: a part of a long read.
    Rows records(RecordNumber first, RecordNumber end) const;
    /// Reads every row in stored order in runs of neighbouring rows at once, each through an opening of its own: a
    /// table of hundreds of megabytes is read in a fraction of the time. `visit` is called once for each part, part 0
    /// on this thread and the others each on a thread of its own, so it must share nothing with them unguarded. There
    /// are at most `parts`, no more than there are rows, and at least one. Each part is as a loop over `rows()`: rows
    /// appended meanwhile are not visited, and a damaged table fails as that loop would. With exclusive use, which no
    /// other opening may share, the one part is read here. A failure is rethrown once every part has stopped, the
    /// first part's first.
    void forEachInParts(int parts, const std::function<void(const TablePart& part)>& visit) const;
    /// The rows whose leading key parts equal the values: "1001" does not match "10011".
    Rows matching(const IndexDef& index, const KeyValues& key) const;
    /// As `matching`, but the last value need only begin its part: "CAF" matches "CAFE", and "" matches all.
    Rows startingWith(const IndexDef& index, const KeyValues& key) const;
    /// The rows from those matching `low` to those matching `high`. `{}` leaves an end open.
    Rows between(const IndexDef& index, const KeyValues& low, const KeyValues& high) const;
    /// The rows from the first whose key begins with `key` or comes after it.
    Rows from(const IndexDef& index, const KeyValues& key) const;

    /// The first row of `matching`.
    std::optional<Row> find(const IndexDef& index, const KeyValues& key) const;
    bool contains(const IndexDef& index, const KeyValues& key) const { return find(index, key).has_value(); }
    /// The first row of `from`.
    std::optional<Row> nearest(const IndexDef& index, const KeyValues& key) const { return from(index, key).first(); }
    /// That row, even if deleted.
    std::optional<Row> read(RecordNumber number) const;
    /// For tables of one row: the first, or a blank one if there is none.
    Row firstOrBlank() const;

    /// Why no write may change the table through this opening, if none may: a fence of the file system said so as it
    /// was opened, and still says so (`os::WriteFence`). Each write that would change it then fails with that error
    /// before a byte is written, the index files aside; one that leaves every row as it was passes. An opening that
    /// the fence let by is not asked again: the job that a fence is for cannot begin while the table is open.
    const std::optional<Error>& writeRefusal() const;

    /// What the guard of this opening refuses (`TableFile::guarded`) of writing `row` over the row `before`, or as a
    /// new row without one: nothing where it may be written. Every write asks it; a job asks it too, to refuse before
    /// its first write what a later one would meet.
    std::optional<Error> guardRefusal(const Row& row, const Row* before = nullptr) const;

    /// A row to fill in and append.
    Row blank() const;
    /// Adds a row. One of another layout is copied by field name.
    RecordNumber append(const Row& row);
    /// Adds the rows together, at the cost of one.
    void appendAll(std::span<const Row> rows);
    /// Adds another table's rows, by field name.
    void appendAll(const Rows& rows);

    /// Each fails if another holds the row (`isHeld`) or there is none (`isMissing`), as when it was deleted, or its
    /// table packed, since it was read. A row is held against a second lock through the same Table too.
    Result<LockedRow> lock(const Row& row, Patience patience = briefWait);
    Result<LockedRow> lock(const IndexDef& index, const KeyValues& key, Patience patience = briefWait);
    /// As `lock`, but the row must still be as it was `read`: one that another terminal has saved since fails
    /// (`isChanged`), and one that it has deleted fails as missing, each with its message for the user. With `fields`,
    /// only those are held to what was read.
    Result<LockedRow> lockAsRead(const Row& read, std::span<const FieldSpec> fields = {});
    /// Whether the row is still as it was `read`, without holding it: fails as `lockAsRead` does, for a row that
    /// another terminal has saved or deleted since, but not for one that it only holds.
    Result<void> checkAsRead(const Row& read) const;
    /// Locks a deleted row too.
    Result<LockedRow> lock(RecordNumber number, Patience patience = briefWait);
    /// For tables of one row: locks the first, appending a blank one if there is none.
    Result<LockedRow> lockFirst(Patience patience = briefWait);
    /// Locks all of the rows, or none.
    Result<std::vector<LockedRow>> lockAll(const Rows& rows, Patience patience = briefWait);

    /// Locks the row, lets `change` at it, and commits.
    Result<void> update(const Row& row, const std::function<void(Row&)>& change);
    /// Likewise, but only while the row is as it was read: see `lockAsRead`.
    Result<void> updateAsRead(const Row& read, const std::function<void(Row&)>& change);
    /// Does so to each of the rows. Nothing is written if one is held, and rows left as they were cost no write.
    /// With exclusive use it is a batch, and takes no memory for the rows.
    Result<void> updateAll(const Rows& rows, const std::function<void(Row&)>& change);
    /// Commits rows that this table locked, together, at the cost of one; the locks stay.
    void commitAll(std::span<LockedRow> rows);
    /// Marks as deleted, likewise.
    Result<void> remove(const Row& row);
    /// Marks as deleted only while the row is as it was read: see `lockAsRead`.
    Result<void> removeAsRead(const Row& read);
    Result<void> removeAll(const Rows& rows);

    /// What is wrong with a table that opened damaged, for the user; empty for a sound one. A table whose end is
    /// missing reads its whole rows and refuses every write until `reindex` salvages it.
    std::string damage() const;

    /// Puts a damaged table right as far as it can, after copying it aside: a table whose end is missing is cut after
    /// its last whole row, and memos that are missing or damaged become empty. Others may have the table open. Answers
    /// what it did, for the user; nothing for a sound table.
    std::vector<std::string> salvage();
    /// Builds the index files anew, after `salvage`, and answers what that did. Others may have the table open.
    std::vector<std::string> reindex();
    void reindex(const IndexDef& index);
    /// Cuts what an append that died before its count left past the last row, and seals the file, as the next write
    /// would. Other programs read a table to its end mark and not by its count, so they would see such a row as
    /// stored. Others may have the table open; a table that may not be written stays as it is.
    void tidy();

    // The rest needs exclusive use, and throws without it.

    /// Runs `work`, whose writes through this Table are many times faster and become durable together at the end.
    /// Indexes that it does not read by are left to be rebuilt when next needed.
    void batch(const std::function<void()>& work);
    /// Drops the deleted rows and unused memo space. Rows get new numbers.
    void pack();
    /// Drops all rows.
    void clear();
    /// Gives the table these fields, keeping by name the rows that are not deleted; one left with no row gets
    /// `rowsIfNone`. The new file is built aside, so a failure leaves the old one whole and the new one never shows
    /// without those rows.
    void restructure(std::span<const FieldSpec> fields, Level level = Level::current,
                     std::span<const Row> rowsIfNone = {});

private:
    friend class TableFile;
    explicit Table(std::shared_ptr<Store> store);
    std::shared_ptr<const Layout> sharedLayout() const;

    std::shared_ptr<Store> store_;
};

/// One of the runs of rows that `Table::forEachInParts` reads at once.
struct TablePart {
    int number;  ///< From 0, in stored order.
    /// The part's own opening: handles for its rows are made from it.
    Table table;
    Rows rows;
};

/// Whether a lock, or exclusive use, failed because another terminal has the row or the table, or another job of this
/// program the table.
bool isHeld(const Error& error);
/// Whether a lock failed because there is no such row.
bool isMissing(const Error& error);
/// Whether a lock failed because another terminal saved the row since it was read.
bool isChanged(const Error& error);
/// What `lockAsRead` answers for such a row, for a writer that finds in other ways that what it read has changed, such
/// as rows added since under the key that it read.
Error changedSinceRead();
/// What a write over a row as it was read meets when the row has been deleted since.
Error removedSinceRead();

}  // namespace orvak::tables
