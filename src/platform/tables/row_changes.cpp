/*
 * Walks the fields of the earlier row alone, so a field that only the later one has does not
 * count, while `unchangedSince` compares the deletion marks too.
 */
#include "platform/tables/row_changes.h"

namespace orvak::tables {

std::vector<FieldSpec> changedFields(const Row& before, const Row& after) {
    std::vector<FieldSpec> changed;
    for (const FieldSpec& field : before.layout().fields()) {
        if (!after.has(field.name) || before.value(field) != after.value(field.name)) changed.push_back(field);
    }
    return changed;
}

bool unchangedSince(const Row& asRead, const Row& now) {
    return asRead.deleted() == now.deleted() && changedFields(asRead, now).empty();
}

}  // namespace orvak::tables
