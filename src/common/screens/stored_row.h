#pragma once

#include "platform/forms/binding.h"
#include "platform/tables/table.h"

namespace orvak::common {

/// A row that a screen edits in place: each change is written at once, under the row's lock for that moment only,
/// and leaves the other fields as other terminals have made them.
class StoredRow {
public:
    /// The table's first row, which is added if there is none.
    explicit StoredRow(tables::Table table);
    StoredRow(tables::Table table, tables::Row row);

    /// As it was at the last change.
    const tables::Row& row() const { return row_; }

    /// Throws a refusal, writing nothing, if another terminal holds the row or has saved or removed it since it was
    /// read; after a save, the row is read afresh.
    void set(const tables::FieldSpec& field, const tables::Value& value);

    template <typename T>
    forms::Binding<T> bind(const tables::Field<T>& field) {
        forms::Binding<T> binding{[this, field] { return row_[field]; },
                                  [this, field](const T& value) { set(field, value); }};
        return binding.keeping(field);
    }

private:
    tables::Table table_;
    tables::Row row_;
};

}  // namespace orvak::common
