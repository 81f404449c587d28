#pragma once

#include "common/station/station.h"
#include "fiscal/documents/reading/xml_note.h"

namespace orvak::transport {

/// What a carried note read from its file leaves beside its key, as a supplier's note being imported does: a work row
/// for each item in `nfexml` and their copy in a table named after the key, the rows once in `xmlarq`, the
/// instalments in `dupxml`, an entry line for each item in the station's `notaen`, and the supplier's codes not met
/// before in `cnpjest`. Every value is the file's own, read within its group; one too wide for its field is left out.
void keepCarriedNote(const common::Station& station, const documents::XmlNote& note);

}  // namespace orvak::transport
