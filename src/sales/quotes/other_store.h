#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// Another store's catalogue, `outroest`: while it lies in the network folder, quotes are typed in its codes, and each
// of its products is tied to this store's stock by its alternative reference, `codesp`.
namespace orvak::quotes {

/// Whether the quotes sell from another store's catalogue.
bool sellsFromOtherStore(const common::Station& station);

/// Why a line of the other store's catalogue cannot be had, and the title of the box that says so.
struct Refusal {
    std::string text;
    std::string title;
};

/// This store's product that supplies a product of the other store: the first row of its reference, in reference
/// order, that has stock.
struct Supply {
    std::optional<tables::Row> own{};
    std::optional<Refusal> refusal{};
};
Supply supplyOf(const common::Station& station, const tables::Row& otherProduct);

/// A line of the other store's catalogue is of one piece, which some row of its reference has in stock.
std::optional<Refusal> checkSupply(const common::Station& station, std::string_view reference, Decimal quantity);

}  // namespace orvak::quotes
