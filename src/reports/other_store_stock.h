#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::reports {

/// One product reference of either store.
struct StockBesideOther {
    std::string reference;
    std::string description;
    /// The sum over this store's products of the reference.
    Decimal own;
    /// `quant_a` of the other store's first product of the reference, or of this store's when the other has none.
    Decimal other;

    friend bool operator==(const StockBesideOther&, const StockBesideOther&) = default;
};

/// In order of reference. The other store's table `outroest` must exist.
std::vector<StockBesideOther> stockBesideOtherStore(const common::Station& station);

/// `RELESTOQUE`: previews that list. Does nothing where there is no `outroest`.
void showStockBesideOtherStore(const common::Station& station);

}  // namespace orvak::reports
