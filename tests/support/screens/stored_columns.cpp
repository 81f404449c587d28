/*
 * Tries the sample values that the screen's number fields accept against the table columns they
 * name, and reports those that would not survive storage. Each value is written to a row in memory
 * and read back, so no table is touched.
 */
#include "support/screens/stored_columns.h"

#include <memory>
#include <span>

#include "platform/base/format.h"
#include "platform/tables/layout.h"
#include "platform/tables/row.h"

namespace orvak::support {
namespace {

/// Whether a row of a table with that one column keeps the value as it is, read back as it was written.
bool keptWhole(const forms::StoredNumberField& field, Decimal value) {
    const tables::NumberField column{field.column, tables::FieldType::number, field.width, field.decimals};
    const tables::FieldSpec declared = column;
    tables::Row row{std::make_shared<const tables::Layout>(std::span{&declared, 1})};
    try {
        row.set(column, value);
    } catch (const std::exception&) {
        // A column that refuses the value counts as not keeping it.
        return false;
    }
    // Catches a value changed without an error: 1.255 read back as 1.26 would be unequal.
    return row[column] == value;
}

}  // namespace

std::vector<std::string> valuesColumnsCannotKeep(const forms::Autopilot& pilot) {
    const std::string screen = pilot.snapshot().id;
    std::vector<std::string> faults;
    for (const forms::StoredNumberField& field : pilot.storedNumberFields()) {
        for (const auto& [typing, value] : field.takes) {
            // A typing that yields no value has nothing to store.
            if (!value || keptWhole(field, *value)) continue;
            faults.push_back(format("screen {}, field '{}' ({}): takes {} as {}, which '{}' (N {}.{}) cannot keep",
                                    screen, field.field, field.picture, typing, value->toString(), field.column,
                                    field.width, field.decimals));
            // One line for each field is enough, so its first fault ends the search.
            break;
        }
    }
    return faults;
}

}  // namespace orvak::support
