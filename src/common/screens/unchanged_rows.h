#pragma once

#include <string_view>

#include "platform/tables/table.h"

namespace orvak::common {

inline constexpr std::string_view rowChangedMessage = "Registro alterado em outro terminal";

/// Locks a row that a screen read earlier, to write over it. Fails, as a refusal that says so, when another station
/// changed or deleted the row since: writing the screen's copy would undo that station's work.
Result<tables::LockedRow> lockUnchanged(tables::Table& table, const tables::Row& asRead,
                                        tables::Patience patience = tables::briefWait);

}  // namespace orvak::common
