#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// `numnot`: the last numbers used by the four electronic documents. "Sair" stores those that were changed, and none
/// while another terminal holds one of them; Esc stores nothing.
void editNoteNumbers(common::Station& station);

}  // namespace orvak::maintenance
