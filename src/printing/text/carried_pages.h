#pragma once

#include <functional>
#include <string>

#include "printing/document.h"

// Layouts for short forms: eighteen lines on the first page, the running amount carried from page to page, and at
// the end the totals, up to four instalments and a line for the customer's signature.

namespace orvak::printing {

/// `PRGEAN`: a quote on 132 columns. `supplierName` answers for a supplier's code.
std::string layOutWideQuote(const Document& quote, const std::function<std::string(const std::string&)>& supplierName);

/// `cmat`: an order on 132 columns.
std::string layOutWideOrder(const Document& order);

/// `cmvcamp`: an order on 80 columns. The message is printed where the switch `mensagemnanota` is on.
std::string layOutNarrowOrder(const Document& order, std::string_view extraMessage);

}  // namespace orvak::printing
