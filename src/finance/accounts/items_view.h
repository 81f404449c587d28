#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// `itemsai`: what the customer bought and returned on the sale behind a receivable, with the sale's terms.
void showSaleItems(common::Station& station, const std::string& sale, const std::string& customer);

/// `itement`: what the supplier's purchase note behind a payable brought in. The note is the first six characters of
/// the title number.
void showEntryItems(common::Station& station, const std::string& titleNumber, const std::string& supplier);

}  // namespace orvak::finance
