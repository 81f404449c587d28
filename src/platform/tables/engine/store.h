#pragma once

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "platform/tables/engine/data_file.h"
#include "platform/tables/engine/index_file.h"
#include "platform/tables/engine/key_maker.h"
#include "platform/tables/table_file.h"

namespace orvak::tables {

struct Index {
    const IndexDef& definition;
    KeyMaker keys;
    IndexFile file;
    bool readInBatch = false;
    /// The version of a file that is not sealed for which this process built the index.
    std::optional<std::uint64_t> builtFor;
};

/// What a Table, its Rows, Cursors and LockedRows share: one opening of the file, and the indexes kept true to it.
class Store {
public:
    Store(TableFile file, Use use, const Layout* layout = nullptr);

    DataFile& data() { return data_; }
    const TableFile& file() const { return file_; }
    /// Why this opening may change nothing (`Table::writeRefusal`).
    const std::optional<Error>& refusal();
    /// Whether its guard closes columns of the table (`ColumnGuard`).
    bool guardsColumns() const { return guard_ != nullptr; }
    /// What the guard refuses of writing `row` over `previous`, or as a new row where that is null: nothing where it
    /// may be written.
    const Error* columnRefusal(const Row& row, const Row* previous) const;

    /// The table's own index of that name, valid until the table is replaced.
    Index& index(const IndexDef& wanted);
    /// Runs `reading` with the index true, and again if it may have seen a write half done or found the index damaged,
    /// so that only what its last run found counts. It reads without the latch where it can prove afterwards that
    /// nobody wrote meanwhile, and otherwise under it.
    void readBy(Index& index, const std::function<void()>& reading);
    void reindex(Index& index);
    /// Puts right what the reindex can in a damaged table, keeping a copy of it aside first, and answers what it did.
    std::vector<std::string> salvage();
    /// Finishes what a writer that died left half done, as the next write would.
    void tidy();
    std::span<const IndexDef* const> indexDefinitions() const;

    RecordNumber count();
    std::optional<Row> read(RecordNumber number);
    /// For the holder of a latch.
    Row readLatched(RecordNumber number);

    /// Answers the number of the last row.
    RecordNumber append(std::span<const Row> rows);
    struct Update {
        RecordNumber number;
        const Row& row;
    };
    void update(std::span<const Update> updates);

    bool lockRow(RecordNumber number, Patience patience);
    void unlockRow(RecordNumber number) noexcept;

    void batch(const std::function<void()>& work);
    void clear();
    /// Replaces the table by one of that layout, which `fill` gives its rows.
    void replace(const Layout& layout, const std::function<void(Store& aside)>& fill);

private:
    /// What one index must forget and learn for a write. Empty entries stand for none.
    struct EntryChange {
        Index* index;
        std::string from;
        std::string to;
    };

    Index& indexAt(std::size_t position);
    /// Whether `reading` ran without the latch and is proved whole.
    bool readUnlatched(Index& index, const std::function<void()>& reading);
    void rebuild(Index& index);
    std::vector<Index*> prepareIndexes();
    void updateIndexes(std::span<Index* const> indexes, std::span<const EntryChange> changes);
    /// The row as this file stores it: in its layout, its secret fields sealed.
    const Row& conformed(const Row& row, std::optional<Row>& copy) const;
    void sealSecrets(Row& row) const;
    void requireExclusive() const;
    void requireNoLocks() const;
    void requireUnfenced();
    /// Under the latch: refuses, where the opening is fenced, updates that would change a row.
    void requireNoChangeWhileFenced(std::span<const Update> updates);

    /// Under the latch: refuses, before the first byte, writes that change a column that the guard closes.
    void requireClosedColumnsKept(std::span<const Update> updates);
    void requireClosedColumnsBlank(std::span<const Row> rows) const;

    TableFile file_;
    DataFile data_;
    std::optional<Error> refusal_;
    /// Null for an opening that may write every column.
    const ColumnGuard* guard_ = nullptr;
    /// The fields that keep a secret (`os::FieldSeal`); none for most tables.
    std::vector<std::string> sealedFields_;
    std::vector<std::unique_ptr<Index>> indexes_;
    std::set<RecordNumber> lockedRows_;
};

}  // namespace orvak::tables
