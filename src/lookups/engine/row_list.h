#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "lookups/engine/columns.h"

namespace orvak::lookups {

struct RowListDescription {
    std::string id;
    std::string title;
    Columns columns;
    /// The cells can be changed, in the list's own copy of the rows.
    bool editable = false;
    /// Asked about the chosen row; false goes back to the list.
    std::function<bool(const tables::Row&)> confirm = {};
};

/// A pick-list over a few rows that the caller has gathered. Nothing, and no screen, when there are none.
std::optional<tables::Row> pickAmong(common::Station& station, std::vector<tables::Row> rows,
                                     RowListDescription description);

}  // namespace orvak::lookups
