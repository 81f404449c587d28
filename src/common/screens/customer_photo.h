#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::common {

/// The BMP files of the photo folder, which a camera's program or the user fills: only its plain files
/// (os::FileSystem::isPlainFile), so that a link there never brings in the file that it leads to.
std::vector<os::Path> droppedPhotos(const Station& station);

/// `COPFOTO`: when exactly one BMP file lies in the photo folder, moves it into `fotocli` as the customer's photo,
/// unless he has one already, and opens his photo screen.
void takeDroppedPhoto(const Station& station, const std::string& customer);

}  // namespace orvak::common
