#include "data/carried_rows.h"

#include <utility>
#include <vector>

namespace orvak::data {

void rebuildWithRows(tables::Table& table, const tables::TableDef& definition,
                     std::initializer_list<const tables::Table*> sources, const CarriedRowChange& change) {
    constexpr std::size_t rowsPerAppend = 500;
    table.rebuildAside(definition.fields, definition.level, [&](tables::Table& aside) {
        std::vector<tables::Row> rows;
        std::size_t number = 0;
        for (const tables::Table* source : sources) {
            for (const tables::Row& row : source->rows()) {
                tables::Row& carried = rows.emplace_back(definition).copyFrom(row);
                if (change) change(carried, ++number);
                if (rows.size() == rowsPerAppend) aside.appendAll(std::exchange(rows, {}));
            }
        }
        aside.appendAll(rows);
    });
}

}  // namespace orvak::data
