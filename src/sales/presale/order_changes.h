#pragma once

#include <string_view>

#include "common/station/station.h"

// Corrections to a stored order: one code changes in its header, its lines and its titles, or in none of them.
// Each fails with `tables::isMissing` when there is no such order, and with `tables::isHeld` when another terminal
// holds one of those rows.
namespace orvak::presale {

Result<void> changeSeller(const common::Station& station, std::string_view number, std::string_view seller);

/// Names, addresses and tax numbers that were copied from the former customer stay.
Result<void> changeCustomer(const common::Station& station, std::string_view number, std::string_view customer);

}  // namespace orvak::presale
