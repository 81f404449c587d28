#pragma once

#include <optional>

#include "platform/tables/table.h"

namespace orvak::data {

/// Deletes the current row of an editable grid, if it is on one, and leaves the grid a row to type into: `toTypeInto`,
/// a blank one unless the grid has its own, is appended when there was no current row, or when the first row of the
/// file was the only one left. Answers the row appended, if any.
/// The row goes only as it was read: it fails, changing nothing, when another terminal holds it, or has saved or
/// removed it since.
Result<std::optional<tables::RecordNumber>> removeKeepingARow(tables::Table& table,
                                                              const std::optional<tables::Row>& current,
                                                              const std::optional<tables::Row>& toTypeInto = {});

/// `movegrd`: the row after `current` in stored order, a blank one appended when `current` is the last. The grids
/// that move on this way ask it where F8 was the last key, or for the profile that always moves on.
tables::Row nextRowAppending(tables::Table& table, const tables::Row& current);

}  // namespace orvak::data
