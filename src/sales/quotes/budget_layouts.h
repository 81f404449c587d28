#pragma once

#include <string>

#include "platform/print/layout.h"

// The layouts of quotes. The values that they name are supplied in budget_print.cpp and warranty_labels.cpp.
namespace orvak::quotes {

/// A budget on A4, between the firm's two pictures.
print::Layout orcamen();

/// A budget on the roll.
print::Layout orca2();

/// The warranty of a piece: `metal` says what it is made of. One label for each row, two across an A4 sheet.
print::Layout warrantyLabel(const std::string& metal);

}  // namespace orvak::quotes
