#include "platform/tables/rows.h"

#include <variant>

#include "platform/tables/engine/walk.h"

namespace orvak::tables {
namespace {

/// Goes once through rows in index order, although the loop's body may move them ahead or add more.
class IndexScan {
public:
    IndexScan(const std::shared_ptr<Store>& store, std::shared_ptr<const Selection> selection)
        : data_{store->data()}, walk_{store, std::move(selection)} {}

    const Row* next() {
        const RecordNumber previous = walk_.row().number();
        while (walk_.step(Direction::forward)) {
            if (previous == 0) count_ = data_.count();
            if (std::exchange(stamp_, data_.stamp()) != data_.stamp() && previous != 0) {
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

std::optional<Row> endRow(Walk walk, Direction direction) {
    if (!walk.restart(direction)) return std::nullopt;
    return walk.row();
}

}  // namespace

Cursor::Cursor(std::unique_ptr<Walk> walk) : walk_{std::move(walk)} {}
Cursor::Cursor(const Cursor& other) : walk_{std::make_unique<Walk>(*other.walk_)} {}
Cursor::Cursor(Cursor&& other) noexcept = default;
Cursor::~Cursor() = default;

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
    return ++iterator;
}

Rows Rows::reversed() const {
    Selection selection = *selection_;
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
    Decimal total;
    for (const Row& row : *this) total += row[field];
    return total;
}

std::vector<Row> Rows::toVector() const {
    std::vector<Row> rows;
    for (const Row& row : *this) rows.push_back(row);
    return rows;
}

Cursor Rows::cursor() const {
    return Cursor{std::make_unique<Walk>(store_, selection_)};
}

}  // namespace orvak::tables
