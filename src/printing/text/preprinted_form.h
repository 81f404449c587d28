#pragma once

#include <string>

#include "printing/document.h"

namespace orvak::printing {

/// `tirvalya`: a sale set into the boxes of pre-printed stationery, 31 items a sheet.
/// `condition` is the name of its payment condition.
std::string layOutPreprintedForm(const Document& sale, const std::string& condition);

}  // namespace orvak::printing
