#pragma once

#include "lookups/choice.h"

// The product lists of quotes that sell from another store's catalogue.
namespace orvak::quotes {

/// `taborc`: a product of the other store's catalogue, found by description, code or reference. A letter typed in the
/// list opens the search box.
lookups::Choice pickOtherStoreProduct(common::Station& station);

/// `taborc1`: the same catalogue in price order; typing a price goes to the first product that costs as much or more.
lookups::Choice pickOtherStoreProductByPrice(common::Station& station);

/// `tmptab1`: a product of this store's stock, for a line that the one of its reference cannot supply. Only "Nova
/// Pesquisa" opens the search box, and the list stays narrowed to a reference until it closes.
lookups::Choice pickSupplyingProduct(common::Station& station);

}  // namespace orvak::quotes
