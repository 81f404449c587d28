#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>

#include "platform/tables/table.h"

namespace orvak::data {

/// Gives a row carried into a table what the table's upgrade gives it; `number` is its record number there.
using CarriedRowChange = std::function<void(tables::Row& row, std::size_t number)>;

/// Builds `table`, which is in exclusive use, anew aside in the layout of `definition`, with the rows of each of
/// `sources` in turn, and puts it in place at once: a crash leaves the old table or the whole new one.
void rebuildWithRows(tables::Table& table, const tables::TableDef& definition,
                     std::initializer_list<const tables::Table*> sources, const CarriedRowChange& change = {});

}  // namespace orvak::data
