#include "data/grid_rows.h"

namespace orvak::data {

Result<void> removeKeepingARow(tables::Table& table, const std::optional<tables::Row>& current) {
    if (current) {
        if (Result<void> removed = table.removeAsRead(*current); !removed) return removed;
    }
    if (!current || (current->number() == 1 && table.empty())) table.append(table.blank());
    return {};
}

tables::Row nextRowAppending(tables::Table& table, const tables::Row& current) {
    for (const tables::Row& row : table.rows())
        if (row.number() > current.number()) return row;
    const tables::RecordNumber added = table.append(table.blank());
    return *table.read(added);
}

}  // namespace orvak::data
