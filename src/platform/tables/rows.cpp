/*
 * Turns a selection over a store into loops, cursors, single rows and totals. Without an index the
 * rows come from a `Scan`, with one from an `IndexScan`; `begin` chooses, and the iterator
 * advances either through a variant. `Rows` holds just the store and a shared, constant selection,
 * so a changed selection means a new `Rows`. Sums take the digits straight from the stored bytes
 * where they can, and otherwise read the field by its type.
 */
#include "platform/tables/rows.h"

#include <variant>

#include "platform/tables/engine/row_bytes.h"
#include "platform/tables/engine/walk.h"

namespace orvak::tables {
namespace {

/// Goes once through rows in index order, although the loop's body may move them ahead or add more.
class IndexScan {
public:
    IndexScan(const std::shared_ptr<Store>& store, std::shared_ptr<const Selection> selection)
        : data_{store->data()}, walk_{store, std::move(selection)} {}

    // Passes over rows that the loop may have shown already. If the body gives row 4 a later key,
    // the next call finds another stamp and marks 4, and the walk skips it when it comes up again.
    const Row* next() {
        const RecordNumber previous = walk_.row().number();
        while (walk_.step(Direction::forward)) {
            // Rows added by the body get numbers above this count and are left out; otherwise a
            // body that adds a row ahead of itself each time would never finish.
            if (previous == 0) count_ = data_.count();
            if (std::exchange(stamp_, data_.stamp()) != data_.stamp() && previous != 0) {
                // Record numbers start at 1, hence the extra place. `previous` lies within it,
                // because no row above `count_` is ever given out. A loop that changes nothing
                // never fills the vector.
                maybeMoved_.resize(count_ + 1);
                maybeMoved_[previous] = true;
            }
            const RecordNumber number = walk_.row().number();
            if (number <= count_ && (maybeMoved_.empty() || !maybeMoved_[number])) return &walk_.row();
        }
        return nullptr;
    }

private:
    DataFile& data_;
    Walk walk_;
    RecordNumber count_ = 0;
    Stamp stamp_ = 0;
    std::vector<bool> maybeMoved_;
};

/// The usual stored form of a number field of that row, if the row is sound and the field has it.
std::optional<StoredDigits> usualNumber(const char* row, const Column& column) {
    // Without a known mark the row is damaged, and its digits must not count even if they can be
    // read.
    if (*row != liveMark && *row != deletedMark) return std::nullopt;
    return readUsualNumber({row + column.offset, static_cast<std::size_t>(column.width)});
}

/// Adds `row[field]`, with the field looked up once for all the rows of its layout: sums read millions.
void addNumber(StoredSum& sum, const Row& row, const Column* column, const NumberField& field) {
    if (column && column->type == FieldType::number) {
        if (const auto number = usualNumber(RowBytes::of(row).data(), *column)) return sum.add(*number);
    }
    // Blanks, a missing field and other forms; a spoilt row or value throws, naming them.
    sum.add(row[field]);
}

/// Adds the field of every row that the scan shows, a block at a time: a total in stored order is mostly reading.
void addStored(StoredSum& sum, Scan& scan, const NumberField& field) {
    const Layout& layout = scan.layout();
    const Column* column = layout.find(field);
    const bool number = column && column->type == FieldType::number;
    const auto rowSize = static_cast<std::size_t>(layout.rowSize());
    while (const auto block = scan.nextBlock()) {
        const char* row = block->bytes.data();
        for (RecordNumber at = block->first; row != block->bytes.data() + block->bytes.size(); ++at, row += rowSize) {
            // A block is raw bytes with the deleted rows among them, so they have to be sorted out
            // here.
            if (*row == deletedMark && !scan.withDeleted()) continue;
            if (const auto stored = number ? usualNumber(row, *column) : std::nullopt) {
                sum.add(*stored);
            } else {
                // Finds the row again by its number, so `at` must keep step with `row`, or another
                // row's figure would be added.
                sum.add(scan.rowOf(at)[field]);
            }
        }
    }
}

std::optional<Row> endRow(Walk walk, Direction direction) {
    if (!walk.restart(direction)) return std::nullopt;
    return std::move(walk).takeRow();
}

}  // namespace

Cursor::Cursor(std::unique_ptr<Walk> walk) : walk_{std::move(walk)} {}
// Copies the walk itself, so that the two cursors move independently.
Cursor::Cursor(const Cursor& other) : walk_{std::make_unique<Walk>(*other.walk_)} {}
// Leaves `other` without a walk: after that it may only be destroyed or assigned to.
Cursor::Cursor(Cursor&& other) noexcept = default;
Cursor::~Cursor() = default;

// The copy is made while the argument is passed, so if it throws, this cursor keeps its place.
Cursor& Cursor::operator=(Cursor other) noexcept {
    walk_ = std::move(other.walk_);
    return *this;
}

bool Cursor::first() {
    return walk_->restart(Direction::forward);
}

bool Cursor::last() {
    return walk_->restart(Direction::backward);
}

bool Cursor::next() {
    return walk_->step(Direction::forward);
}

bool Cursor::previous() {
    return walk_->step(Direction::backward);
}

bool Cursor::seek(const KeyValues& key) {
    return walk_->seek(key);
}

bool Cursor::goTo(RecordNumber number) {
    return walk_->goTo(number);
}

Cursor::operator bool() const {
    return walk_->placed();
}

const Row& Cursor::row() const {
    return walk_->row();
}

// Held by shared pointer: copies of an iterator share one scan, and advancing one moves it on for
// all.
struct Rows::Iterator::Loop {
    std::variant<Scan, IndexScan> scan;
};

Rows::Iterator& Rows::Iterator::operator++() {
    row_ = std::visit([](auto& scan) { return scan.next(); }, loop_->scan);
    return *this;
}

Rows::Rows(std::shared_ptr<Store> store, Selection selection)
    : store_{std::move(store)}, selection_{std::make_shared<const Selection>(std::move(selection))} {}

Rows::Iterator Rows::begin() const {
    Iterator iterator;
    if (selection_->index) {
        iterator.loop_ = std::make_shared<Iterator::Loop>(IndexScan{store_, selection_});
    } else {
        iterator.loop_ = std::make_shared<Iterator::Loop>(Scan{store_, *selection_});
    }
    // A new iterator stands before the first row, and this step fetches it.
    return ++iterator;
}

Rows Rows::reversed() const {
    Selection selection = *selection_;
    // Flips the order, so reversing twice restores it.
    selection.reversed = !selection.reversed;
    return {store_, std::move(selection)};
}

Rows Rows::withDeleted() const {
    Selection selection = *selection_;
    selection.withDeleted = true;
    return {store_, std::move(selection)};
}

std::optional<Row> Rows::first() const {
    return endRow({store_, selection_}, Direction::forward);
}

std::optional<Row> Rows::last() const {
    return endRow({store_, selection_}, Direction::backward);
}

int Rows::count() const {
    return static_cast<int>(std::ranges::distance(*this));
}

Decimal Rows::sum(const NumberField& field) const {
    StoredSum sum;
    if (!selection_->index) {
        // A total does not depend on the order.
        Selection stored = *selection_;
        stored.reversed = false;
        Scan scan{store_, stored};
        addStored(sum, scan, field);
        return sum.total();
    }
    const Layout* layout = nullptr;
    const Column* column = nullptr;
    for (const Row& row : *this) {
        // Seeks the field once for each run of rows with the same layout, told apart by address.
        if (&row.layout() != layout) {
            layout = &row.layout();
            column = layout->find(field);
        }
        addNumber(sum, row, column, field);
    }
    return sum.total();
}

std::vector<Row> Rows::toVector() const {
    std::vector<Row> rows;
    // The loop only lends its row, so each one is copied.
    for (const Row& row : *this) rows.push_back(row);
    return rows;
}

Cursor Rows::cursor() const {
    return Cursor{std::make_unique<Walk>(store_, selection_)};
}

}  // namespace orvak::tables
