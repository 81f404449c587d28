#pragma once

#include <string>
#include <vector>

#include "year/year.h"

// The head office's side of the stores: it keeps a company folder for each store, reads there the closings that the
// stores send it, and sends the stores its customers and products.
namespace orvak::year {

/// A store as the head office knows it: its installation, and the name of its folder in the head office.
struct Store {
    std::string name;
    std::string root;
};

/// Gives the head office under `officeRoot` a company folder for each store, made from its own as it stands now,
/// before any store has sold: what the stores' readings add to it is then exactly what the stores did.
void openStoreFolders(const std::string& officeRoot, const std::vector<Store>& stores);

/// At the year's end, while no program runs: each store closes its movement into an archive, which the head office
/// reads into that store's folder, and the head office's copy is held against what the store had; then the head
/// office, with its prices changed, transmits its customers and products, which each store receives and is held
/// against. Answers what went wrong, a line each, and adds what it did to `counts`.
std::vector<std::string> exchangeWithStores(const std::string& officeRoot, const std::vector<Store>& stores,
                                            Date yearEnd, Counts& counts);

}  // namespace orvak::year
