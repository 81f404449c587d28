#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::common {

/// The most that a photo may hold: an uncompressed BMP of twenty megapixels is 60 MB, and a customer's photo is far
/// smaller. A larger file is refused by name before it is read.
inline constexpr std::uint64_t largestPhoto = 64 << 20;

/// The BMP files of the photo folder, which a camera's program or the user fills: only its plain files
/// (os::FileSystem::isPlainFile), so that a link there never brings in the file that it leads to.
std::vector<os::Path> droppedPhotos(const Station& station);

/// `COPFOTO`: when exactly one BMP file lies in the photo folder, moves it into `fotocli` as the customer's photo,
/// unless he has one already, and opens his photo screen.
void takeDroppedPhoto(const Station& station, const std::string& customer);

}  // namespace orvak::common
