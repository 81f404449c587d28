#pragma once

#include <string_view>

#include "platform/base/decimal.h"
#include "platform/tables/row.h"

// The IPI of a sale line, which its note states and its sale charges alike.
namespace orvak::common {

/// Whether an item under the tax code states its IPI in the note: a CSOSN 201, 202, 203 or 900, or a CST 00, 10 or
/// 20, with its origin as a line keeps it ("010") or without. The groups of the other codes hold no IPI, whatever the
/// item was given.
bool statesIpi(std::string_view code);

/// The IPI of a line of `saida`: its `totalipi` where its `st` states it, else nothing. A customer is charged no tax
/// that his note does not show.
Decimal statedIpiOf(const tables::Row& line);

}  // namespace orvak::common
