#pragma once

#include <vector>

#include "common/station/station.h"

namespace orvak::finance {

/// `bloq`: gives up every lock in `held`, then locks `row` of `table` alone and keeps it there. False, after telling
/// the user, when another station holds the row; the locks given up stay given up, so `held` is then empty.
bool lockAlone(const common::Station& station, std::vector<tables::LockedRow>& held, tables::Table& table,
               const tables::Row& row);

}  // namespace orvak::finance
