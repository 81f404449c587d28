#pragma once

#include "demo/installation.h"

namespace orvak::demo {

/// Fills an empty company with its seller, tax codes, customers, suppliers, products and past sales. Each product has
/// the stock entry that explains its balance, so a reindex leaves the balances as they are.
void stockTheShop(const common::Station& station, const Volume& volume);

/// A product's bar code, in the range that GS1 keeps for a shop's own use. Products are numbered from 1001, and those
/// made up in bulk from 100001; 1005 is sold by weight and has none.
std::string barcodeOf(int product);

}  // namespace orvak::demo
