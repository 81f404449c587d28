#pragma once

#include "demo/installation.h"

namespace orvak::demo {

/// Fills an empty company with its seller, tax codes, customers, suppliers, products and past sales. Each product has
/// the stock entry that explains its balance, so a reindex leaves the balances as they are.
void stockTheShop(const common::Station& station, const Volume& volume);

}  // namespace orvak::demo
