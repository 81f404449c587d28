#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tables/row.h"

namespace orvak::tables {

class Store;
class Walk;
struct Selection;

/// Values for the leading parts of an index's key, one a part: `"1001"`, or `{nota, cliente}`.
/// Each is padded, cut by `left` and put in capitals by `upper` as the index does with its field.
struct KeyValues {
    KeyValues() = default;
    KeyValues(std::initializer_list<Value> values) : values{values} {}
    KeyValues(std::convertible_to<Value> auto&& value) : values{Value{value}} {}

    std::vector<Value> values;
};

/// A place among some rows, which moves either way and reads only what it visits. It sees what is written meanwhile,
/// and keeps its place even if its row is changed or deleted. It keeps the table open.
///
/// A move answers whether it found a row. If not, the cursor stays where it was; `first` and `last` leave it nowhere.
class Cursor {
public:
    Cursor(const Cursor& other);
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor other) noexcept;
    ~Cursor();

    bool first();
    bool last();
    /// From nowhere, these two are `first` and `last`.
    bool next();
    bool previous();
    /// To the first row whose key begins with `key` or comes after it. Needs an index.
    bool seek(const KeyValues& key);
    /// To that row, if it is among the cursor's rows.
    bool goTo(RecordNumber number);

    /// Whether it is on a row.
    explicit operator bool() const;
    /// The row as it was read, until the next move. `goTo(row().number())` reads it afresh.
    const Row& row() const;

private:
    friend class Rows;
    explicit Cursor(std::unique_ptr<Walk> walk);

    std::unique_ptr<Walk> walk_;
};

/// Some of a table's rows in some order, read only as they are visited. Rows with equal keys come in stored order, and
/// deleted rows are hidden. It keeps the table open, so it may outlive its Table.
///
/// The body of a loop may write to the table: no row is visited twice because its own key was changed, and rows
/// appended meanwhile are not visited.
class Rows {
public:
    class Iterator {
    public:
        using value_type = Row;
        using difference_type = std::ptrdiff_t;

        /// Valid until the next step: copy it to keep it.
        const Row& operator*() const { return *row_; }
        const Row* operator->() const { return row_; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return row_ == nullptr; }

    private:
        friend class Rows;
        struct Loop;

        std::shared_ptr<Loop> loop_;
        const Row* row_ = nullptr;
    };

    Iterator begin() const;
    std::default_sentinel_t end() const { return {}; }

    [[nodiscard]] Rows reversed() const;
    [[nodiscard]] Rows withDeleted() const;

    std::optional<Row> first() const;
    std::optional<Row> last() const;
    bool empty() const { return !first(); }
    /// These visit every row.
    int count() const;
    Decimal sum(const NumberField& field) const;
    std::vector<Row> toVector() const;

    /// A cursor that is nowhere yet.
    Cursor cursor() const;

private:
    friend class Table;
    Rows(std::shared_ptr<Store> store, Selection selection);

    std::shared_ptr<Store> store_;
    std::shared_ptr<const Selection> selection_;
};

}  // namespace orvak::tables
