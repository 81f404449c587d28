#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/cashier.h"

// Quotes typed in the codes of the other store's catalogue and turned into sales of this store's own products.
namespace orvak::year {

/// Lays the other store's catalogue into the network folder of the installation under `root`, while no program runs:
/// an entry for each of `products`, under its code after "A", by a reference that the product of this store bears too.
void layOutOtherStoreCatalogue(const std::string& root, const std::vector<int>& products);

/// The catalogue's code of one of those products.
std::string catalogueCode(int product);

/// A quote: the seller, the registered customer, one piece of each product by its catalogue code, and the payment
/// condition that its budget names.
struct Quote {
    std::string_view seller;
    std::string_view customer;
    std::vector<int> products;
    std::string_view condition;
};

/// From the main screen: the quote typed, closed, its budget printed on A4 and turned into a sale; back on the main
/// screen. Answers the sale's number, under which a counter pays it.
std::string quoteAndSell(drive::Cashier& cashier, const Quote& quote);

}  // namespace orvak::year
