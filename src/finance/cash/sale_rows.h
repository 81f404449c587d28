#pragma once

#include "platform/tables/table.h"

// What the cash closing reads the same way in every step.
namespace orvak::finance {

/// A note's total: all twenty instalments, added up.
Decimal noteTotal(const tables::Row& note);

/// Whether a sale counts as open: it has no closing date (`datal`), or was closed on its own day.
bool isOpenNote(const tables::Row& note);

}  // namespace orvak::finance
