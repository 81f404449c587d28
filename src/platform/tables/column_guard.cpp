/*
 * Tables are matched by the address of their definition, so a copy of a definition is not guarded.
 */
#include "platform/tables/column_guard.h"

#include <algorithm>

namespace orvak::tables {

bool ColumnGuard::guards(const TableDef& table) const {
    return std::ranges::any_of(closed_, [&](const Closed& closed) { return closed.table == &table; });
}

// The first entry violated decides. The pointer leads into the guard's own list and must not
// outlive it.
const Error* ColumnGuard::refusal(const TableDef& table, const Row& row, const Row* before) const {
    for (const Closed& closed : closed_) {
        if (closed.table != &table) continue;
        const Value now = row.value(closed.column);
        if (before ? now != before->value(closed.column) : !now.blank()) return &closed.refusal;
    }
    return nullptr;
}

}  // namespace orvak::tables
