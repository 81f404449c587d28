#pragma once

#include "common/station/station.h"

// Like every table editor, each of these prepares its table, blank first row included, and opens its screen.
namespace orvak::registers {

/// `cadtran`
void editCarriers(common::Station& station);
/// `cadvend`
void editSellers(common::Station& station);
/// `agenda`
void editTelephoneBook(common::Station& station);

}  // namespace orvak::registers
