#pragma once

#include "common/station/station.h"

namespace orvak::registers {

/// What follows the reference screen: drops blank references, registers the colours, and makes the products, after
/// asking for which references unless each reference is itself a product.
void makeProductsOfReferences(common::Station& station);

}  // namespace orvak::registers
