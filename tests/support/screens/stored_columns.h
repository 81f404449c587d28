#pragma once

#include <string>
#include <vector>

#include "platform/forms/autopilot.h"

namespace orvak::support {

/// What the number fields and grid columns of the screen on top take that the table's column each names cannot
/// keep as it was typed, as the table writes it: a line for each, naming the screen, the field and the column.
std::vector<std::string> valuesColumnsCannotKeep(const forms::Autopilot& pilot);

}  // namespace orvak::support
