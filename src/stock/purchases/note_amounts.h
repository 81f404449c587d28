#pragma once

#include "platform/base/result.h"
#include "platform/tables/field.h"
#include "stock/purchases/supplier_import.h"

namespace orvak::stock {

/// Refuses, naming the note and the item, a note whose item carries a negative amount, which the NF-e schema forbids,
/// or one that the entry lines cannot hold; and a note whose totals the header cannot hold. So a note that would stop
/// the posting half way is turned away before anything of it is written. Its bills are held to the payables in the same
/// way.
Result<void> checkNoteAmounts(const ImportedNote& note);

/// The item's part of `checkNoteAmounts`, for an item just read: its amounts as the file gives them, before anything
/// is worked out from them.
Result<void> checkItemAmounts(const ImportedNote& note, const ImportItem& item);

/// The column of the entry line that first takes that amount of an item, so that the screen that edits the item takes
/// no more than the line keeps; nothing for one that no line takes.
const tables::NumberField* entryColumnOf(Decimal ImportItem::*member);

}  // namespace orvak::stock
