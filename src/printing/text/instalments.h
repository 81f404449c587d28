#pragma once

#include "printing/text/fields.h"

namespace orvak::printing {

/// What an instalment without bank and cheque shows in their place.
enum class WithoutCheque {
    paymentType,  ///< `numnot`
    blanks,       ///< `numnot3`
};

/// The down payment, the instalments stored in the sale's header, the average term and the sale's number.
void writeInstalments(LineWriter& out, const Document& sale, WithoutCheque shown = WithoutCheque::paymentType);

/// `numnot1`, `numnot13`: the share that was not returned, the total, and twelve instalments, the first of them
/// raised by what the customer still owes on other sales.
void writeInstalmentsWithArrears(LineWriter& out, const Document& sale, Decimal arrears);

}  // namespace orvak::printing
