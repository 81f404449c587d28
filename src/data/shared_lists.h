#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/tables/table.h"

namespace orvak::data {

/// One entry of a list that a screen read from a table that other terminals share and then worked in memory: the row
/// as it was read (none for an entry that the user added) and the values that the user left in it.
struct ListedRow {
    std::optional<tables::Row> asRead;
    tables::Row wanted;
};

/// Writes back a list read from a shared table, changing only what the screen changed: the rows `read` that the list no
/// longer holds are removed, those whose values the user changed are updated, each only while it still stands as it
/// was read, and the entries added are appended in the list's order. Rows that others added since are left alone, and
/// a row that another terminal changed or removed keeps what it did (one that both removed is no refusal). Answers
/// those refusals, for the user.
std::vector<Error> writeBackList(tables::Table& table, std::span<const tables::Row> read,
                                 std::span<const ListedRow> list);

}  // namespace orvak::data
