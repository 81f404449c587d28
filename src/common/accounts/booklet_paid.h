#pragma once

#include "platform/base/decimal.h"
#include "platform/tables/row.h"

// A booklet title that nothing noted as paid counts as paid with its interest. The closing, the cash reports and the
// booklet receipts note that amount on the row; a row whose paid column cannot keep it is left as it is, and is
// summed all the same.
namespace orvak::common {

/// A booklet row's amount received: `pago`, or `valor` + `juros` when nothing was noted as paid.
Decimal bookletReceived(const tables::Row& booklet);

/// Notes on a booklet row that nothing noted as paid the amount that it counts as received, where its paid column can
/// keep it. Answers whether the row changed.
bool noteBookletReceived(tables::Row& booklet);

}  // namespace orvak::common
