#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/definition.h"

namespace orvak::tables {

/// A field and its place in a stored row.
struct Column : FieldSpec {
    int offset = 0;
    int memoSlot = -1;  ///< Which of the row's memos it is.
};

/// The fields of one table file, in stored order. Rows share it, and keep it alive.
class Layout {
public:
    /// Throws if a width is impossible or a name repeats.
    explicit Layout(std::span<const FieldSpec> fields, Level level = Level::current);
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    /// Names are in small letters.
    std::span<const Column> columns() const { return columns_; }
    /// A copy of the fields, to change and make another table from. Their names live as long as this layout.
    std::vector<FieldSpec> fields() const { return {columns_.begin(), columns_.end()}; }
    int fieldCount() const { return static_cast<int>(columns_.size()); }

    /// Null when there is no field of that name.
    const Column* find(const FieldSpec& field) const { return findById(field.id); }
    const Column* find(std::string_view name) const { return findById(fieldId(name)); }
    bool has(const FieldSpec& field) const { return find(field) != nullptr; }
    bool has(std::string_view name) const { return find(name) != nullptr; }

    Level level() const { return level_; }
    int rowSize() const { return rowSize_; }
    int memoCount() const { return memoCount_; }

    /// Whether rows of the two are stored alike.
    friend bool operator==(const Layout& left, const Layout& right);

private:
    const Column* findById(std::uint64_t id) const;
    std::size_t slotOf(std::uint64_t id) const;

    Level level_;
    std::string names_;
    std::vector<Column> columns_;
    std::vector<std::int16_t> slots_;
    int rowSize_ = 1;
    int memoCount_ = 0;
};

}  // namespace orvak::tables
