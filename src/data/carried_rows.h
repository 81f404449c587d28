#pragma once

#include <cstddef>
#include <functional>

#include "platform/tables/renewal.h"
#include "platform/tables/table.h"

namespace orvak::data {

/// Gives a row carried into a table what the table's upgrade gives it; `number` is its record number there.
using CarriedRowChange = std::function<void(tables::Row& row, std::size_t number)>;

/// Makes the claimed table anew in the layout of `definition`, with its own rows followed by those of `more`, if any:
/// a crash leaves the old table or the whole new one.
void renewWithRows(tables::TableRenewal& table, const tables::TableDef& definition, const tables::Table* more = nullptr,
                   const CarriedRowChange& change = {});

}  // namespace orvak::data
