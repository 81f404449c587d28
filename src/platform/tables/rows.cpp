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

/// Adds `row[field]`, with the field looked up once for all the rows of its layout: sums read millions.
void addNumber(StoredSum& sum, const Row& row, const Column* column, const NumberField& field) {
    if (column && column->type == FieldType::number) {
        const std::string_view bytes = RowBytes::of(row);
        if (bytes.front() == liveMark || bytes.front() == deletedMark) {
            const auto offset = static_cast<std::size_t>(column->offset);
            if (const auto number = readUsualNumber(bytes.substr(offset, static_cast<std::size_t>(column->width)))) {
                return sum.add(*number);
            }
        }
    }
    // Blanks, a missing field and other forms; a spoilt row or value throws, naming them.
    sum.add(row[field]);
}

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
    StoredSum sum;
    const Layout* layout = nullptr;
    const Column* column = nullptr;
    const auto add = [&](const Row& row) {
        if (&row.layout() != layout) {
            layout = &row.layout();
            column = layout->find(field);
        }
        addNumber(sum, row, column, field);
    };
    if (selection_->index) {
        for (const Row& row : *this) add(row);
    } else {
        // In stored order straight from the scan, which is most of the time that a report's totals take.
        Scan scan{store_, *selection_};
        while (const Row* row = scan.next()) add(*row);
    }
    return sum.total();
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
