#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "lookups/engine/columns.h"
#include "platform/tables/table.h"

namespace orvak::lookups {

struct RowListDescription {
    std::string id;
    std::string title;
    Columns columns;
    /// The cells can be changed, in the list's own copy of the rows.
    bool editable = false;
    /// Asked about the chosen row; false goes back to the list.
    std::function<bool(const tables::Row&)> confirm = {};
    /// The table that the rows were read from, for rows that other stations may change or delete meanwhile: a key on
    /// one that has changed there since goes nowhere but tells it, and the row is shown again as it stands, or no more.
    std::optional<tables::Table> origin = {};
    /// For rows of the origin listed through rows of another layout (an order with its customer's name): the row
    /// shown for each row read, made again when the origin's row is taken afresh. What is chosen is the row shown.
    std::function<tables::Row(const tables::Row& read)> listedAs = {};
    /// What the rows of the origin were gathered by, where their own fields decide it (a customer's orders): a row
    /// that no longer passes it when it is taken afresh leaves the list, as a deleted one does.
    std::function<bool(const tables::Row& read)> belongs = {};
};

/// A pick-list over a few rows that the caller has gathered. Nothing, and no screen, when there are none.
std::optional<tables::Row> pickAmong(common::Station& station, std::vector<tables::Row> rows,
                                     RowListDescription description);

}  // namespace orvak::lookups
