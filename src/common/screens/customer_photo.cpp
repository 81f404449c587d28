/*
 * Stores a lone BMP file of the photo folder in the photo table under a customer's code, then
 * passes that code to the station's photo hook.
 */
#include "common/screens/customer_photo.h"

#include "common/station/hooks.h"
#include "data/tables/fotocli.h"

namespace orvak::common {

std::vector<os::Path> droppedPhotos(const Station& station) {
    return station.files().plainFiles(station.folders().photos() / "*.BMP");
}

void takeDroppedPhoto(const Station& station, const std::string& customer) {
    namespace fotocli = data::fotocli;
    const auto pictures = droppedPhotos(station);
    // With several pictures nothing tells which one is the customer's, so none is taken and the
    // hook is not called.
    if (pictures.size() != 1) return;

    tables::Table photos = station.open(fotocli::table);
    if (!photos.contains(fotocli::byCodigo, customer)) {
        const os::Path& picture = pictures.front();
        const Result<std::string> bytes = station.files().tryRead(picture, largestPhoto);
        if (!station.succeeded(bytes)) return;
        tables::Row row = photos.blank();
        row.set(fotocli::codigo, customer).set(fotocli::arquivo, picture.name());
        photos.append(row.set(fotocli::foto, *bytes));
        // Removed only after the append, so a failed read leaves the file in place. The outcome is
        // ignored because the photo is already stored.
        std::ignore = station.succeeded(station.files().tryRemoveForeign(picture));
    }
    station.hooks().showCustomerPhoto(customer);
}

}  // namespace orvak::common
