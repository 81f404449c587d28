#pragma once

#include "lookups/choice.h"

namespace orvak::lookups {

/// `visual`: a row of `notasaid`, which can be found by its NF-e or NFC-e number.
Choice pickSaleNote(common::Station& station);

/// `visualnfc`: a row of `notasaid`, which can be found by its NFC-e number.
Choice pickConsumerNote(common::Station& station);

/// `visent1`: a row of `nfiscal`.
Choice pickPurchaseNote(common::Station& station);

}  // namespace orvak::lookups
