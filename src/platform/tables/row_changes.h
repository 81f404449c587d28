#pragma once

#include <vector>

#include "platform/tables/row.h"

namespace orvak::tables {

/// The fields of `before`'s layout that hold another value in `after`, matched by name. A field that `after` lacks
/// counts as changed.
std::vector<FieldSpec> changedFields(const Row& before, const Row& after);

/// Whether `now` holds every value that `asRead` held: nobody wrote to the row in between, or wrote it as it was.
bool unchangedSince(const Row& asRead, const Row& now);

}  // namespace orvak::tables
