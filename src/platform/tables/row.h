#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/layout.h"
#include "platform/tables/value.h"

namespace orvak::tables {

/// A row's place in its file, from 1. It changes only when the table is packed or rebuilt.
using RecordNumber = std::int32_t;

/// A field found once in a layout, for loops that read it from many rows: `row[handle]` reads as `row[field]` does,
/// without seeking the field by its name. A row of any other layout, as after its table was restructured, is read by
/// name. `Table::handle` makes one. It keeps its layout alive, so that no other layout can take its place.
template <typename T>
class FieldHandle {
public:
    FieldHandle(std::shared_ptr<const Layout> layout, const Field<T>& field)
        : layout_{std::move(layout)}, field_{field}, column_{layout_->find(field)} {}

    const Field<T>& field() const { return field_; }
    /// Where a row of `layout` holds the field; null for a row of another layout, or when the layout lacks it.
    const Column* columnIn(const Layout& layout) const { return &layout == layout_.get() ? column_ : nullptr; }

private:
    std::shared_ptr<const Layout> layout_;
    Field<T> field_;
    const Column* column_;
};

/// A copy of one row, memos included. Changing it changes no table, and it may outlive the table that it came from.
///
/// A field that the row lacks reads as blank. Text reads without its trailing blanks; memos read as they were stored.
/// A field whose stored bytes are not a value of its type, or a memo that its file has lost, throws when it is read,
/// naming the table, the field and the row; the row's other fields read as usual.
class Row {
public:
    /// A row without fields, in which everything reads as blank.
    Row();
    /// A blank row. `Table::blank()` is the usual way to one.
    explicit Row(const TableDef& table);
    explicit Row(std::shared_ptr<const Layout> layout);
    Row(const Row& other);
    Row(Row&& other) noexcept;
    Row& operator=(const Row& other);
    Row& operator=(Row&& other) noexcept;
    ~Row();

    std::string get(const TextField& field) const;
    Decimal get(const NumberField& field) const;
    Date get(const DateField& field) const;
    bool get(const LogicalField& field) const;

    template <typename T>
    T operator[](const Field<T>& field) const {
        return get(field);
    }

    /// As by the field, without seeking it: for loops over many rows.
    std::string get(const FieldHandle<std::string>& handle) const;
    Decimal get(const FieldHandle<Decimal>& handle) const;
    Date get(const FieldHandle<Date>& handle) const;
    bool get(const FieldHandle<bool>& handle) const;

    template <typename T>
    T operator[](const FieldHandle<T>& handle) const {
        return get(handle);
    }

    /// Text with its trailing blanks, at the field's full width.
    std::string padded(const TextField& field) const;

    /// Cuts text to the width and rounds a number to the decimals. Throws if a number is too wide, or if the row has no
    /// such field: ask `has` where layouts differ.
    Row& set(const TextField& field, std::string_view text);
    Row& set(const NumberField& field, Decimal number);
    Row& set(const DateField& field, Date date);
    Row& set(const LogicalField& field, bool logical);
    /// Adds to what the field holds.
    Row& add(const NumberField& field, Decimal amount);
    /// Makes the field blank.
    Row& clear(const FieldSpec& field);
    /// Whether `set` would take the number.
    bool fits(const NumberField& field, Decimal number) const;
    /// Whether the field holds nothing at all: a blank number reads as 0, but was never written. A field that the row
    /// lacks is empty.
    bool isEmpty(const FieldSpec& field) const;

    /// Access without types: the value has the type of the row's own field, and is converted to it.
    Value value(const FieldSpec& field) const;
    Value value(std::string_view name) const;
    Row& setValue(const FieldSpec& field, const Value& value);
    Row& setValue(std::string_view name, const Value& value);
    /// Takes every field that `other` has too, by name. The rest stay as they are.
    Row& copyFrom(const Row& other);

    bool has(const FieldSpec& field) const { return layout_->has(field); }
    bool has(std::string_view name) const { return layout_->has(name); }
    const Layout& layout() const { return *layout_; }

    /// 0 for a row that was not read from a table.
    RecordNumber number() const { return number_; }
    bool deleted() const;

private:
    friend class RowBytes;

    const char* data() const { return borrowed_ ? borrowed_ : bytes_.data(); }
    const Column& column(const FieldSpec& field) const;
    std::string_view stored(const Column& column) const;
    Value read(const Column& column) const;
    /// A sound row's field of that type, which the column must be.
    std::string textAt(const Column& column) const;
    Decimal numberAt(const Column& column) const;
    Date dateAt(const Column& column) const;
    bool logicalAt(const Column& column) const;
    const std::string& memo(const Column& column) const;
    void requireSound() const;
    [[noreturn]] void throwInvalid(const Column& column) const;
    void write(const Column& column, const Value& value);
    void writeText(const Column& column, std::string_view text);

    std::shared_ptr<const Layout> layout_;
    std::string bytes_;
    const char* borrowed_ = nullptr;
    std::vector<std::string> memos_;
    std::vector<bool> damagedMemos_;  ///< Empty while none is.
    RecordNumber number_ = 0;
    std::uint8_t numbering_ = 0;
};

/// Whether a write of the declared column takes the number, rounded to its decimals as `Row::set` rounds it: for a
/// figure that an act computes, to be refused before the act's first write.
bool columnTakes(const NumberField& column, Decimal number);
/// A positive amount in parts that the declared column each keeps whole, adding up to it: the largest that it keeps as
/// often as needed, then the rest. One part where it fits; none for nothing. For a movement too large for one row,
/// which must all the same be written whole.
std::vector<Decimal> partsWithin(const NumberField& column, Decimal amount);

}  // namespace orvak::tables
