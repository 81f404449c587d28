#pragma once

#include <string>
#include <string_view>

namespace orvak::data {

/// `descripta`: the clear form of a setting that is typed scrambled, such as the fiscal printer's serial number
/// `config.cnsfe`. To scramble a text, replace A to Z by Z to A, a to z by z to a, and 0 to 9 by 9 to 0.
/// Any other character is dropped.
std::string unscramble(std::string_view text);

}  // namespace orvak::data
