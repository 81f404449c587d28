#pragma once

#include "sales/sale/sale.h"

// Taking lines out of a quote, or a whole quote. A quote has moved no stock, so nothing is given back: a product's row
// is only locked, to be sure that no other terminal is working on it.
namespace orvak::quotes {

/// Takes out every stored line of the quote that has that line's number and product. When another terminal holds one
/// of them, or the product of a quote of this store's own stock, nothing changes.
Result<void> removeQuoteLine(sale::Sale& quote, int item);

/// Takes out all the quote's lines and its header, or nothing when another terminal holds one of them.
Result<void> removeQuote(sale::Sale& quote);

}  // namespace orvak::quotes
