#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/panel.h"
#include "platform/tables/table.h"

namespace orvak::registers {

/// The record on a screen, which reaches its table only when it is saved.
///
/// A save writes the fields that were bound, set or carried, and leaves the others as other terminals have made them.
/// Over the row that it loaded, it writes only those of them that it changed, so that two stations that edit different
/// fields of one record keep both; where both changed a field, the later save wins.
class RecordDraft {
public:
    /// Starts blank. `byCode` is the table's index on `code`.
    RecordDraft(tables::Table table, const tables::IndexDef& byCode, const tables::TextField& code);

    const tables::Table& table() const { return table_; }
    const tables::Row& row() const { return row_; }
    std::string code() const { return row_[code_]; }
    template <typename T>
    T operator[](const tables::Field<T>& field) const {
        return row_[field];
    }

    /// The stored row of the draft's code. A blank code names none.
    std::optional<tables::Row> stored() const;
    /// The code of the row that was added to the table last.
    std::string lastCodeAdded() const;

    void load(const tables::Row& row);
    void clear();
    void clearAllButCode();
    void set(const tables::FieldSpec& field, const tables::Value& value);
    /// Saves these fields too, though nothing on the screen shows them.
    void carry(std::initializer_list<tables::FieldSpec> fields);

    /// Both answer the row as it was written. A change fails, writing nothing, while another terminal holds the row.
    Result<tables::Row> saveOver(const tables::Row& stored);
    tables::Row saveAsNew();
    /// Deletes the stored row; fails as `saveOver` does.
    Result<void> remove(const tables::Row& stored) { return table_.remove(stored); }

    template <typename T>
    forms::Binding<T> bind(const tables::Field<T>& field) {
        carry({field});
        return {[this, field] { return row_[field]; }, [this, field](const T& value) { row_.set(field, value); }};
    }
    /// Adds a box for the field: as long as the field, unless a `length` is given.
    forms::TextField& text(forms::Panel& panel, std::string caption, const tables::TextField& field, int length = 0);
    /// Likewise, in capitals.
    forms::TextField& capitals(forms::Panel& panel, std::string caption, const tables::TextField& field,
                               int length = 0);
    /// Likewise under a mask, whose punctuation is not stored.
    forms::TextField& digits(forms::Panel& panel, std::string caption, const tables::TextField& field,
                             std::string mask);

private:
    void copyInto(tables::Row& target) const;

    tables::Table table_;
    const tables::IndexDef& byCode_;
    tables::TextField code_;
    tables::Row row_;
    /// The stored row as it was loaded; none for a new record.
    tables::Row loaded_;
    std::vector<tables::FieldSpec> written_;
};

}  // namespace orvak::registers
