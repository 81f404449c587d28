#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::common {

/// `COPFOTO`: when exactly one BMP file lies in the photo folder, moves it into `fotocli` as the customer's photo,
/// unless he has one already, and opens his photo screen.
void takeDroppedPhoto(const Station& station, const std::string& customer);

}  // namespace orvak::common
