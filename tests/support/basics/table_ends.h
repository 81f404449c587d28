#pragma once

#include <string_view>

namespace orvak::support {

/// Whether the bytes of a table file end right after its last counted row and the end mark. Other programs read a
/// table to its end mark and not by its count, so a row left past the count is a row to them.
bool endsAtItsCount(std::string_view table);

}  // namespace orvak::support
