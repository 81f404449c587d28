#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/tables/renewal.h"
#include "platform/tables/table.h"

namespace orvak::data {

/// Gives a row carried into a table what the table's upgrade gives it; `number` is its record number there.
using CarriedRowChange = std::function<void(tables::Row& row, std::size_t number)>;

/// `row`, of another table, as a row of `layout`: fields matched by name, a field that `layout` lacks dropped, each
/// value read and stored as its type asks, text cut to its width. Throws for bytes that are no value of their field, a
/// memo that its file has lost and a number too wide for the field that takes it, which `cannotBeCarried` tells.
tables::Row carriedRow(const std::shared_ptr<const tables::Layout>& layout, const tables::Row& row);
/// Whether `carriedRow` threw for a value of the row, rather than for the file.
bool cannotBeCarried(const Error& error);

/// Makes the claimed table anew in the layout of `definition`, with its own rows followed by those of `more`, if any,
/// that `carriedRow` can carry: a crash leaves the old table or the whole new one. Answers how many of `more` it left
/// out.
std::size_t renewWithRows(tables::TableRenewal& table, const tables::TableDef& definition,
                          const tables::Table* more = nullptr, const CarriedRowChange& change = {});

}  // namespace orvak::data
