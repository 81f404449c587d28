#include "common/screens/stored_row.h"

#include "common/station/titles.h"

namespace orvak::common {

StoredRow::StoredRow(tables::Table table) : table_{std::move(table)} {
    if (table_.empty()) table_.lockFirst(tables::counterWait).orThrow();
    row_ = table_.firstOrBlank();
}

StoredRow::StoredRow(tables::Table table, tables::Row row) : table_{std::move(table)}, row_{std::move(row)} {}

void StoredRow::set(const tables::FieldSpec& field, const tables::Value& value) {
    if (row_.value(field) == value) return;
    auto locked = table_.lockAsRead(row_);
    if (!locked) {
        const Error& error = locked.error();
        // What another terminal saved is shown from now on, and the next change is written over that.
        if (tables::isChanged(error)) row_ = table_.read(row_.number()).value_or(row_);
        throw refusal(tables::isHeld(error) ? std::string{rowInUseMessage} : error.message());
    }
    locked->setValue(field, value);
    locked->commit();
    row_ = *locked;
}

}  // namespace orvak::common
