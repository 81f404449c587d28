#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/definition.h"

namespace orvak::tables {

/// How the text of a table is encoded. Tables from other programs may be in any of these; ours are in Windows-1252.
enum class CodePage : std::uint8_t { windows1252, dos437, dos850, windows1251 };

/// A field and its place in a stored row.
struct Column : FieldSpec {
    int offset = 0;
    int memoSlot = -1;       ///< Which of the row's memos it is.
    bool plainName = false;  ///< Of letters, digits and the like, so that its id tells it from any name of its length.
};

/// The fields of one table file, in stored order. Rows share it, and keep it alive.
class Layout {
public:
    /// Throws if a width is impossible or a name repeats. `table` names the file in the messages of its rows.
    explicit Layout(std::span<const FieldSpec> fields, Level level = Level::current,
                    CodePage codePage = CodePage::windows1252, std::string table = {});
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    /// Names are in small letters, as the file holds them: a name from another program may hold other bytes.
    std::span<const Column> columns() const { return columns_; }
    /// A copy of the fields, to change and make another table from. Their names live as long as this layout.
    std::vector<FieldSpec> fields() const { return {columns_.begin(), columns_.end()}; }
    int fieldCount() const { return static_cast<int>(columns_.size()); }

    /// Null when there is no field of that name.
    const Column* find(const FieldSpec& field) const { return find(field.id, field.name); }
    const Column* find(std::string_view name) const { return find(fieldId(name), name); }
    bool has(const FieldSpec& field) const { return find(field) != nullptr; }
    bool has(std::string_view name) const { return find(name) != nullptr; }

    Level level() const { return level_; }
    CodePage codePage() const { return codePage_; }
    /// The file whose rows these are, for messages; empty for rows of no file.
    const std::string& table() const { return table_; }
    int rowSize() const { return rowSize_; }
    int memoCount() const { return memoCount_; }

    /// Whether rows of the two are stored alike.
    friend bool operator==(const Layout& left, const Layout& right);

private:
    const Column* find(std::uint64_t id, std::string_view name) const;
    std::size_t slotOf(std::uint64_t id, std::string_view name) const;

    Level level_;
    CodePage codePage_;
    std::string table_;
    std::string names_;
    std::vector<Column> columns_;
    std::vector<std::int16_t> slots_;
    int rowSize_ = 1;
    int memoCount_ = 0;
};

}  // namespace orvak::tables
