#pragma once

#include <functional>

#include "common/station/station.h"
#include "maintenance/console/procedures.h"

namespace orvak::maintenance {

/// `executaxmlSAIDACLIENTE`: reads the XML of one issued NF-e back into the tables.
using IssuedNoteImport = std::function<void(const os::Path& xml)>;

/// `senhasup`, `suporte`: asks for one of the installation's access codes and shows the technician's tools. Without
/// `importNote` the two import buttons are disabled. The program ends if the command console is used; its `DO` runs one
/// of `procedures`.
void openSupport(common::Station& station, Procedures procedures, const IssuedNoteImport& importNote = {});

}  // namespace orvak::maintenance
