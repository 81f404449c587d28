/*
 * Subtracts the discount from the gross value, both read from the same header row.
 */
#include "common/stock/purchase_value.h"

#include "data/tables/nfiscal.h"

namespace orvak::common {

Decimal purchaseNoteValue(const tables::Row& header) {
    return header[data::nfiscal::vl_nf] - header[data::nfiscal::per_desc];
}

}  // namespace orvak::common
