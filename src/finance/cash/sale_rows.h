#pragma once

#include <optional>
#include <string>

#include "platform/tables/table.h"

// What the cash closing reads the same way in every step.
namespace orvak::finance {

/// A note's total: all twenty instalments, added up.
Decimal noteTotal(const tables::Row& note);

/// The branch's own row of `filial`.
std::optional<tables::Row> branchRow(const tables::Table& branches, const std::string& company);

}  // namespace orvak::finance
