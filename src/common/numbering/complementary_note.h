#pragma once

#include <string_view>

namespace orvak::common {

/// Whether the note of that number is a complementary one, which adds value or freight to a note issued before: every
/// note of a terminal whose number begins with "C" is, since a note's number begins with its terminal's.
inline bool isComplementaryNote(std::string_view nota) {
    return nota.starts_with('C');
}

}  // namespace orvak::common
