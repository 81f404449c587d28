#include "data/grid_rows.h"

namespace orvak::data {

Result<std::optional<tables::RecordNumber>> removeKeepingARow(tables::Table& table,
                                                              const std::optional<tables::Row>& current,
                                                              const std::optional<tables::Row>& toTypeInto) {
    if (current) {
        if (Result<void> removed = table.removeAsRead(*current); !removed) return removed.error();
    }
    if (current && (current->number() != 1 || !table.empty())) return std::optional<tables::RecordNumber>{};
    return std::optional{table.append(toTypeInto.value_or(table.blank()))};
}

tables::Row nextRowAppending(tables::Table& table, const tables::Row& current) {
    for (const tables::Row& row : table.rows())
        if (row.number() > current.number()) return row;
    const tables::RecordNumber added = table.append(table.blank());
    return *table.read(added);
}

}  // namespace orvak::data
