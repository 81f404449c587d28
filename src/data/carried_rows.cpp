#include "data/carried_rows.h"

#include <utility>
#include <vector>

namespace orvak::data {

void renewWithRows(tables::TableRenewal& table, const tables::TableDef& definition, const tables::Table* more,
                   const CarriedRowChange& change) {
    constexpr std::size_t rowsPerAppend = 500;
    table.renew(definition.fields, definition.level, [&](const tables::TableRenewal::Append& append) {
        std::vector<tables::Row> rows;
        std::size_t number = 0;
        const auto carry = [&](const tables::Row& row) {
            tables::Row& carried = rows.emplace_back(definition).copyFrom(row);
            if (change) change(carried, ++number);
            if (rows.size() == rowsPerAppend) append(std::exchange(rows, {}));
        };
        table.forEachRow(carry);
        if (more) {
            for (const tables::Row& row : more->rows()) carry(row);
        }
        append(rows);
    });
}

}  // namespace orvak::data
