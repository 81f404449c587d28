#pragma once

#include "lookups/choice.h"
#include "platform/forms/field.h"

namespace orvak::lookups {

/// `visual`: a row of `notasaid`, which can be found by its NF-e or NFC-e number.
Choice pickSaleNote(common::Station& station);

/// F2 in a field of order numbers: the order number of the note chosen in `visual` is put into `field`, for the user to
/// accept with Enter. Answers nothing for the lookup to submit.
std::optional<std::string> putSaleNote(common::Station& station, forms::TextField& field);

/// `visualnfc`: a row of `notasaid`, which can be found by its NFC-e number.
Choice pickConsumerNote(common::Station& station);

/// `visent1`: a row of `nfiscal`.
Choice pickPurchaseNote(common::Station& station);

}  // namespace orvak::lookups
