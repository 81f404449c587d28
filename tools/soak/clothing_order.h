#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/station/station.h"

// The clothing maker's production order that the soak enters into stock: one order of polo shirts in blue, cut in
// four sizes, whose pieces come back size by size.
namespace orvak::soak {

inline constexpr std::string_view clothingOrder = "000001";
inline constexpr std::string_view clothingReference = "5001";
inline constexpr std::string_view clothingColour = "AZ";
/// The sizes of the order, of one piece, two, three and four.
inline constexpr std::array<std::string_view, 4> clothingSizes{"02", "04", "06", "08"};

/// Adds the order to the tables of the clothing maker's demo: its shipment, its sale and its line of four sizes.
void addClothingOrder(const common::Station& station);

/// The product of the order's size in that slot, from 1.
std::string clothingSizeCode(int slot);

}  // namespace orvak::soak
