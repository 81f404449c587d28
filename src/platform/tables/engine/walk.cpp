/*
 * Moves through the rows of a Selection in two ways. `Walk` is a cursor that steps, seeks and
 * jumps, in stored order or by an index, and remembers its row and index entry so that the next
 * step can start from there. A move that finds nothing leaves the remembered place as it was,
 * except that `restart` forgets it first. `Scan` passes over the rows in stored order and reads
 * them in blocks, which it reads again when local writes have changed the table meanwhile.
 */
#include "platform/tables/engine/walk.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/format.h"
#include "platform/tables/engine/row_bytes.h"

namespace orvak::tables {
namespace {

/// Small enough to stay in the processor's cache.
constexpr int maxReadAhead = 256 * 1024;

/// A probe just outside the entries that begin with `prefix`, on the side from which that direction enters them.
std::string threshold(std::string prefix, Direction direction, const Index& index) {
    // For the prefix "AB" and entries of four bytes, this gives "AB" and two zero bytes going
    // forward, or "AB" and two 0xFF bytes going backward.
    prefix.resize(index.keys.entrySize(), direction == Direction::forward ? '\0' : '\xFF');
    return prefix;
}

}  // namespace

Walk::Walk(std::shared_ptr<Store> store, std::shared_ptr<const Selection> selection)
    : store_{std::move(store)}, selection_{std::move(selection)} {}

// In a reversed selection forward and backward trade places, so the methods below deal only with
// the order of the file or index.
Direction Walk::actual(Direction direction) const {
    return (direction == Direction::forward) != selection_->reversed ? Direction::forward : Direction::backward;
}

void Walk::arrive(Row row, std::string entry) {
    row_ = std::move(row);
    entry_ = std::move(entry);
    placed_ = true;
}

// With no place remembered, the step enters from outside: forward lands on the first row of the
// selection, backward on the last.
bool Walk::restart(Direction direction) {
    placed_ = false;
    row_ = {};
    return step(direction);
}

bool Walk::step(Direction direction) {
    direction = actual(direction);
    if (!selection_->index) return moveStored(direction);
    if (placed_) return moveIndexed(entry_, direction);
    const std::string& bound = direction == Direction::forward ? selection_->low : selection_->high;
    return moveIndexed(threshold(bound, direction, store_->index(*selection_->index)), direction);
}

// Lands on the first visible row at or after the key, in the order of the selection. True
// therefore doesn't mean that the key itself was found.
bool Walk::seek(const KeyValues& key) {
    if (!selection_->index) {
        throw Error{ErrorNumber::tableNotOrdered,
                    format("A tabela {} não está ordenada.", store_->data().path().text())};
    }
    const Index& index = store_->index(*selection_->index);
    const Direction direction = actual(Direction::forward);
    const std::string probe = threshold(index.keys.sought(key, KeyMaker::LastValue::beginning).bytes, direction, index);
    if (direction == Direction::forward) {
        // A key that lies before the selection starts at its bound instead: with a low of "M",
        // seeking "C" begins at "M".
        return moveIndexed(std::max(probe, threshold(selection_->low, direction, index)), direction);
    }
    return moveIndexed(std::min(probe, threshold(selection_->high, direction, index)), direction);
}

// Applies the same limits as stepping does, and keeps the row's index entry so that a later step
// goes on from it.
bool Walk::goTo(RecordNumber number) {
    if (number < selection_->first || number > selection_->last) return false;
    std::optional<Row> row = store_->read(number);
    if (!row || (row->deleted() && !selection_->withDeleted)) return false;
    std::string entry;
    if (selection_->index) {
        entry = store_->index(*selection_->index).keys.entryOf(RowBytes::of(*row).data(), number);
        if (entry.empty() || !within(entry)) return false;
    }
    arrive(*std::move(row), std::move(entry));
    return true;
}

bool Walk::moveStored(Direction direction) {
    DataFile& data = store_->data();
    // Held over the count and the reads, so that both belong to the same state of the table.
    const DataFile::Latch latch{data, os::LockMode::shared};
    const int step = direction == Direction::forward ? 1 : -1;
    const RecordNumber first = selection_->first;
    const RecordNumber last = std::min(data.count(), selection_->last);
    const RecordNumber outside = direction == Direction::forward ? first - 1 : last + 1;
    // The table may have shrunk since the last move. From row 90 of a table cut to 50 rows the
    // start is 51, so a step backward finds row 50.
    const RecordNumber start = placed_ ? std::min(row_.number(), last + 1) : outside;
    for (RecordNumber number = start + step; number >= first && number <= last; number += step) {
        Row row = store_->readLatched(number);
        if (row.deleted() && !selection_->withDeleted) continue;
        arrive(std::move(row), {});
        return true;
    }
    return false;
}

bool Walk::within(std::string_view entry) const {
    const Selection& selection = *selection_;
    // The upper bound is compared as a prefix: with a high of "AB", an entry that begins with
    // "ABZ" is still inside.
    return !selection.none && entry >= selection.low && entry.substr(0, selection.high.size()) <= selection.high;
}

bool Walk::moveIndexed(std::string probe, Direction direction) {
    Index& index = store_->index(*selection_->index);
    std::optional<Row> found;
    std::string foundEntry;
    store_->readBy(index, [&] {
        // Each run of this body starts afresh from `probe` and changes only local variables; the
        // walk itself moves after the read is over.
        found.reset();
        auto entry = index.file.beyond(probe, direction);
        for (; entry && within(*entry); entry = index.file.beyond(*entry, direction)) {
            found = visibleRow(index, *entry);
            if (found) {
                foundEntry = *std::move(entry);
                return;
            }
        }
    });
    if (!found) return false;
    arrive(*std::move(found), std::move(foundEntry));
    return true;
}

// Trusts no entry by itself: the number must be that of a row, and the row must yield this same
// entry again, or the index is reported as damaged.
Row Walk::rowOf(Index& index, std::string_view entry) {
    const RecordNumber number = KeyMaker::numberIn(entry);
    if (number < 1 || number > store_->data().count()) throw IndexDamaged{index.file.path()};
    Row row = store_->readLatched(number);
    if (index.keys.entryOf(RowBytes::of(row).data(), number) != entry) throw IndexDamaged{index.file.path()};
    return row;
}

std::optional<Row> Walk::visibleRow(Index& index, std::string_view entry) {
    const auto shown = [this](const Row& row) { return !row.deleted() || selection_->withDeleted; };
    Row row = rowOf(index, entry);
    if (!shown(row)) return std::nullopt;
    if (!index.definition.unique) return row;

    // A unique index has every row too, so that the next of a key takes over when the first is changed or deleted.
    const std::string_view key = entry.substr(0, index.keys.keySize());
    // Only the first visible row of a key is shown. If the entries of a key are a deleted row and
    // then two live ones, the second is shown and the third finds it here and stays hidden.
    auto earlier = index.file.beyond(entry, Direction::backward);
    for (; earlier && earlier->starts_with(key); earlier = index.file.beyond(*earlier, Direction::backward)) {
        if (shown(rowOf(index, *earlier))) return std::nullopt;
    }
    return row;
}

// Members are initialised in the order of their declaration, so `first_` and `last_` must be
// declared before `number_`, and `row_` before the two that ask for its layout. `number_` starts
// one step outside, as `next` moves before it reads.
Scan::Scan(std::shared_ptr<Store> store, const Selection& selection)
    : store_{std::move(store)},
      data_{store_->data()},
      withDeleted_{selection.withDeleted},
      step_{selection.reversed ? -1 : 1},
      first_{selection.first},
      last_{std::min(store_->count(), selection.last)},
      number_{selection.reversed ? last_ + 1 : first_ - 1},
      row_{data_.rowToRead()},
      rowSize_{row_.layout().rowSize()},
      hasMemos_{row_.layout().memoCount() > 0} {}

// Each call fills the same `row_` again, so the answer holds only until the next call.
const Row* Scan::next() {
    while (true) {
        number_ += step_;
        const bool inBlock = number_ >= blockFirst_ && number_ < blockFirst_ + blockRows_;
        if ((!inBlock || data_.localWrites() != blockWrites_) && !readAhead()) return nullptr;

        const char* const bytes = block_.data() + (number_ - blockFirst_) * rowSize_;
        if (*bytes == deletedMark && !withDeleted_) continue;
        RowBytes::borrow(row_, number_, bytes);
        if (hasMemos_) data_.loadMemos(row_);
        return &row_;
    }
}

bool Scan::readAhead() {
    constexpr int growth = 4;
    const bool disturbed = blockRows_ > 0 && data_.localWrites() != blockWrites_;
    // Blocks grow from 16 rows to 64, 256 and so on up to the limit, so a short scan reads little.
    // After a local write only one row is read, as the caller may be writing at each row.
    return readBlock(disturbed ? 1 : std::min(growth * std::max(blockRows_, growth), maxReadAhead / rowSize_));
}

bool Scan::readBlock(int wanted) {
    if (number_ < first_ || number_ > last_) return false;
    const DataFile::Latch latch{data_, os::LockMode::shared};
    // The loop's body may have emptied or replaced the table.
    last_ = std::min(last_, data_.count());
    // The row was made for one layout, and bytes of a table with another would be read wrongly.
    if (number_ > last_ || data_.layout().get() != &row_.layout()) return false;

    blockRows_ = std::min(wanted, step_ > 0 ? last_ - number_ + 1 : number_ - first_ + 1);
    // Going backward, the block ends at the current row: 16 rows from row 100 are 85 to 100.
    blockFirst_ = step_ > 0 ? number_ : number_ - blockRows_ + 1;
    blockWrites_ = data_.localWrites();
    block_.resize(static_cast<std::size_t>(blockRows_) * rowSize_);
    data_.read(blockFirst_, block_);
    return true;
}

// Goes on after the last block, whatever was read of it. Deleted rows are included, so the caller
// must look at their marks.
std::optional<Scan::Block> Scan::nextBlock() {
    if (step_ < 0) throw std::logic_error{"Scan::nextBlock goes in stored order only"};
    number_ = blockRows_ > 0 ? blockFirst_ + blockRows_ : first_;
    if (!readBlock(std::max(1, maxReadAhead / rowSize_))) return std::nullopt;
    return Block{blockFirst_, block_};
}

// The number must lie in the block read last; this is not checked.
const Row& Scan::rowOf(RecordNumber number) {
    RowBytes::borrow(row_, number, block_.data() + static_cast<std::size_t>(number - blockFirst_) * rowSize_);
    if (hasMemos_) data_.loadMemos(row_);
    return row_;
}

}  // namespace orvak::tables
