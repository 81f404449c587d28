#pragma once

#include "common/station/titles.h"
#include "platform/tables/table.h"

namespace orvak::sale {

/// The attempt at a lock, with the operator's own message in place of the table's when the row is held elsewhere.
template <typename T>
Result<T> holding(Result<T> attempt, std::string_view whenHeld = common::rowInUseMessage) {
    if (attempt || !tables::isHeld(attempt.error())) return attempt;
    return Error{ErrorNumber::rowInUse, std::string{whenHeld}};
}

}  // namespace orvak::sale
