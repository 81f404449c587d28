#include "data/shared_lists.h"

#include <algorithm>

#include "platform/tables/row_changes.h"

namespace orvak::data {
namespace {

bool stillListed(const tables::Row& row, std::span<const ListedRow> list) {
    return std::ranges::any_of(
        list, [&](const ListedRow& entry) { return entry.asRead && entry.asRead->number() == row.number(); });
}

}  // namespace

std::vector<Error> writeBackList(tables::Table& table, std::span<const tables::Row> read,
                                 std::span<const ListedRow> list) {
    std::vector<Error> refused;
    const auto note = [&refused](const Result<void>& written) {
        if (!written) refused.push_back(written.error());
    };
    for (const tables::Row& row : read) {
        if (stillListed(row, list)) continue;
        // One that another terminal removed too is as the user wanted it.
        if (Result<void> removed = table.removeAsRead(row); !removed && !tables::isMissing(removed.error()))
            note(removed);
    }
    std::vector<tables::Row> added;
    for (const ListedRow& entry : list) {
        if (!entry.asRead) {
            added.push_back(entry.wanted);
            continue;
        }
        const std::vector<tables::FieldSpec> changed = tables::changedFields(*entry.asRead, entry.wanted);
        if (changed.empty()) continue;
        note(table.updateAsRead(*entry.asRead, [&](tables::Row& row) {
            for (const tables::FieldSpec& field : changed) row.setValue(field, entry.wanted.value(field));
        }));
    }
    table.appendAll(added);
    return refused;
}

}  // namespace orvak::data
