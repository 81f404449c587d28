#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tables/engine/store.h"

namespace orvak::tables {

/// Which rows a Rows stands for.
struct Selection {
    const IndexDef* index = nullptr;  ///< Null for stored order.
    std::string low;                  ///< The keys from those that begin with this ...
    std::string high;                 ///< ... to those that begin with this.
    bool none = false;
    bool reversed = false;
    bool withDeleted = false;
    /// In stored order only: the rows numbered from `first` to `last`, as far as the table has them.
    RecordNumber first = 1;
    RecordNumber last = std::numeric_limits<RecordNumber>::max();
};

/// The workings of a Cursor and of a loop. Its place is a record number or an entry, never a page, so no write by
/// anyone can invalidate it. Directions are those of the selection.
class Walk {
public:
    Walk(std::shared_ptr<Store> store, std::shared_ptr<const Selection> selection);

    bool placed() const { return placed_; }
    const Row& row() const { return row_; }
    /// The row, for a walk that goes no further.
    Row takeRow() && { return std::move(row_); }

    /// To the first row met when going that way from the very end.
    bool restart(Direction direction);
    bool step(Direction direction);
    bool seek(const KeyValues& key);
    bool goTo(RecordNumber number);

private:
    Direction actual(Direction direction) const;
    bool moveStored(Direction direction);
    bool moveIndexed(std::string probe, Direction direction);
    std::optional<Row> visibleRow(Index& index, std::string_view entry);
    Row rowOf(Index& index, std::string_view entry);
    bool within(std::string_view entry) const;
    void arrive(Row row, std::string entry);

    std::shared_ptr<Store> store_;
    std::shared_ptr<const Selection> selection_;
    Row row_;
    std::string entry_;
    bool placed_ = false;
};

/// Goes once through a table in stored order, reading ahead more and more while nobody in this process writes to it.
class Scan {
public:
    Scan(std::shared_ptr<Store> store, const Selection& selection);

    /// Null after the last row. The row is valid until the next call.
    const Row* next();

    /// Rows laid end to end, deleted ones too, the first of them numbered `first`.
    struct Block {
        RecordNumber first;
        std::string_view bytes;
    };
    /// The rows after the last block, as many as a read ahead holds, for a reader that runs none of its caller's code
    /// between them. Nothing after the last row. Only in stored order, and not mixed with `next`.
    std::optional<Block> nextBlock();
    /// A row of the last block, valid until the next call.
    const Row& rowOf(RecordNumber number);
    const Layout& layout() const { return row_.layout(); }
    bool withDeleted() const { return withDeleted_; }

private:
    bool readAhead();
    bool readBlock(int wanted);

    std::shared_ptr<Store> store_;
    DataFile& data_;
    bool withDeleted_;
    int step_;
    RecordNumber first_;
    RecordNumber last_;  ///< The last row to visit.
    RecordNumber number_;
    Row row_;
    int rowSize_;
    bool hasMemos_;
    std::string block_;
    RecordNumber blockFirst_ = 0;
    int blockRows_ = 0;
    std::uint64_t blockWrites_ = 0;
};

}  // namespace orvak::tables
