#pragma once

#include <vector>

#include "platform/tables/row.h"

namespace orvak::tables {

/// Those of `wanted` that `held` has not already, each row held standing for one wanted row of the same values in every
/// field: what a job of appends that a crash cut short still has to append when it is run again.
std::vector<Row> notYetHeld(const std::vector<Row>& wanted, std::vector<Row> held);

}  // namespace orvak::tables
