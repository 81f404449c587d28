#pragma once

#include "printing/text/fields.h"

// The page headers of the layouts in carried_pages.h.

namespace orvak::printing {

/// `orccabec1`: a quote's first header, with the company's address.
void writeQuoteHeader(LineWriter& out, const Document& quote, int page);

/// `orccabec`: the short one above a quote's totals.
void writeQuoteClosingHeader(LineWriter& out, const Document& quote, int page);

/// `orccabec2`: the short one in the name of the registered customer, whoever the quote was made out to.
void writeCustomerQuoteHeader(LineWriter& out, const Document& quote, int page);

/// `cmatcabec`: an order's first header, with the customer's point of reference.
void writeOrderHeader(LineWriter& out, const Document& order, int page);

/// `pedcabec`: the short one above an order's totals.
void writeOrderClosingHeader(LineWriter& out, const Document& order, int page);

/// `CABcmvcamp`: for 80 columns. It shows no page number.
void writeNarrowOrderHeader(LineWriter& out, const Document& order, int page);

}  // namespace orvak::printing
