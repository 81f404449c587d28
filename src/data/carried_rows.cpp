#include "data/carried_rows.h"

#include <utility>
#include <vector>

#include "platform/base/format.h"

namespace orvak::data {
namespace {

/// The field's value; a memo that its file has lost is told as such, with nothing to be done by a reindex here.
tables::Value readValue(const tables::Row& row, const tables::Column& column) {
    try {
        return row.value(column);
    } catch (const Error& error) {
        if (error.number() != ErrorNumber::memoDamaged) throw;
        throw Error{ErrorNumber::memoDamaged, format("O memo do campo '{}' do registro {} está faltando ou danificado.",
                                                     column.name, row.number())};
    }
}

}  // namespace

tables::Row carriedRow(const std::shared_ptr<const tables::Layout>& layout, const tables::Row& row) {
    tables::Row carried{layout};
    for (const tables::Column& column : layout->columns()) {
        const tables::Column* source = row.layout().find(column.name);
        if (!source) continue;
        const tables::Value value = readValue(row, *source);
        // A field never written stays so, although it reads as zero.
        if (!row.isEmpty(*source)) carried.setValue(column, value);
    }
    return carried;
}

bool cannotBeCarried(const Error& error) {
    using enum ErrorNumber;
    const ErrorNumber number = error.number();
    return number == tableDamaged || number == memoDamaged || number == numericOverflow || number == dataTypeMismatch;
}

std::size_t renewWithRows(tables::TableRenewal& table, const tables::TableDef& definition, const tables::Table* more,
                          const CarriedRowChange& change) {
    constexpr std::size_t rowsPerAppend = 500;
    const auto layout = std::make_shared<const tables::Layout>(definition.fields, definition.level);
    std::size_t leftOut = 0;
    table.renew(definition.fields, definition.level, [&](const tables::TableRenewal::Append& append) {
        leftOut = 0;
        std::vector<tables::Row> rows;
        std::size_t number = 0;
        const auto carry = [&](tables::Row carried) {
            if (change) change(carried, ++number);
            rows.push_back(std::move(carried));
            if (rows.size() == rowsPerAppend) append(std::exchange(rows, {}));
        };
        // The table's own rows are of its own fields, which the upgrade takes as they are.
        table.forEachRow([&](const tables::Row& row) { carry(tables::Row{layout}.copyFrom(row)); });
        if (more) {
            for (const tables::Row& row : more->rows()) {
                try {
                    carry(carriedRow(layout, row));
                } catch (const Error& error) {
                    if (!cannotBeCarried(error)) throw;
                    ++leftOut;
                }
            }
        }
        append(rows);
    });
    return leftOut;
}

}  // namespace orvak::data
