#pragma once

#include "common/station/station.h"

namespace orvak::quotes {

/// `rntexcl`, under `MENUNOTACANCELADA`: the archive of cancelled, denied and voided notes, and the undo of a
/// cancelled NF-e. The screen closes after each use of the undo.
void showCancelledNotes(common::Station& station);

}  // namespace orvak::quotes
