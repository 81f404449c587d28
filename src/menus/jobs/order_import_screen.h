#pragma once

#include "common/station/station.h"

namespace orvak::menus {

/// `importatxt`: asks for a text file of order lines, shows them for correction and, once confirmed, stores the order.
void importOrderFile(common::Station& station);

}  // namespace orvak::menus
