#pragma once

#include "common/station/station.h"
#include "fiscal/documents/access_key.h"

namespace orvak::transport {

/// `MENUCTE`: the CT-e screen `cte`, where the notes that a CT-e carries are put together and the CT-e is issued.
void openConsignments(common::Station& station);

/// `dcte`, "Dados do CT-e": the CT-e's parties, values, taxes and cargo, written into every row of the control. False,
/// with nothing written, when the operator leaves it by "Cancelar", Esc or the close box.
bool askConsignmentData(common::Station& station, std::string_view control);

/// The form that voids a range of CT-e numbers, or of MDF-e numbers, through the monitor.
void showVoidingForm(common::Station& station, documents::Model model);

}  // namespace orvak::transport
