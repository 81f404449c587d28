#pragma once

#include <functional>

#include "common/station/station.h"

namespace orvak::maintenance {

/// `executaxmlSAIDACLIENTE`: reads the XML of one issued NF-e back into the tables.
using IssuedNoteImport = std::function<void(const os::Path& xml)>;

/// `senhasup`, `suporte`: asks for one of the installation's access codes and shows the technician's tools. Without
/// `importNote` the two import buttons are disabled. The program ends if the command console is used.
void openSupport(common::Station& station, const IssuedNoteImport& importNote = {});

}  // namespace orvak::maintenance
