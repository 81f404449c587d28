#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/cashier.h"

// The pre-sale counter, which takes orders: a sale with its stock and titles, but no fiscal document.
namespace orvak::year {

/// An order: the seller, the registered customer, one piece of each product code, and the keys from the number of
/// instalments to the first one's type and what it asks; the later instalments are proposed like it.
struct Order {
    std::string_view seller;
    std::string_view customer;
    std::vector<std::string> products;
    std::string_view instalments;
};

/// From the main screen, the order paid and left unprinted; back on the main screen.
void takeOrder(drive::Cashier& cashier, const Order& order);

}  // namespace orvak::year
