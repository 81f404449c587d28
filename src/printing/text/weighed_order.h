#pragma once

#include <string>

#include "printing/document.h"

namespace orvak::printing {

enum class WeighedLayout {
    lestrami,  ///< two copies
    melvor,    ///< one copy, with a notice about returns
};

/// An order with the weight of each line, its total weight and at most three instalments, in lines of exactly 80
/// characters. A copy of up to twelve items is half a sheet long.
std::string layOutWeighedOrder(const Document& order, WeighedLayout layout);

}  // namespace orvak::printing
