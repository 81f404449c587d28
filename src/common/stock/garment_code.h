#pragma once

#include <string>

// A finished garment is a product whose code is made of its reference, its size and its colour.
namespace orvak::common {

/// The product of a reference in one size and colour: the reference (all five characters when it has five, else its
/// first four), the first two characters of the size label, then the colour, left out when the installation keeps
/// its products without colour. Blanks stay inside the code, as in "1001P AZ".
std::string garmentCode(const std::string& reference, const std::string& sizeLabel, const std::string& colour,
                        bool withoutColour);

}  // namespace orvak::common
