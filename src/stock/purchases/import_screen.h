#pragma once

#include <optional>

#include "platform/os/path.h"

namespace orvak::common {
class Station;
}

// The import of a supplier's NF-e: the file is read, the supplier found or registered, the items tied to products
// on the screen `impoxml`, and the note posted whole.
namespace orvak::stock {

/// The file dialog of the XML imports; it starts in the shared folder on a terminal. Nothing when given up.
std::optional<os::Path> chooseXmlFile(common::Station& station);

/// `executaxml` without a file: asks for the XML file, then imports it.
void importSupplierNote(common::Station& station);

/// `executaxml` with a file.
void importSupplierNoteFile(common::Station& station, const os::Path& file);

}  // namespace orvak::stock
