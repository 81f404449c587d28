#pragma once

#include "platform/base/decimal.h"
#include "platform/tables/row.h"

// What a purchase note comes to. Its header keeps the value before the note's discount in `vl_nf` and the discount
// in `per_desc`, whichever screen saved it: the typed note, its payables and the XML import alike.
namespace orvak::common {

/// The net value of a header of `nfiscal`: `vl_nf` less `per_desc`.
Decimal purchaseNoteValue(const tables::Row& header);

}  // namespace orvak::common
