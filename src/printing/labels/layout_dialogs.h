#pragma once

#include <string_view>

#include "common/station/station.h"
#include "printing/labels/layout.h"

namespace orvak::printing::labels {

/// Opens the layout-choice dialog of that name (`tag`, `etqfm1`, `wqform`, `selvanio`, `etqform`, `ETQGOL`,
/// `ETQQUIN`, `komi`, `etqlogo`): each button sets its price mode and prints the queue in its layout. Esc prints
/// nothing and keeps the queue.
void chooseLabelLayout(const common::Station& station, std::string_view dialog, Choices choices);

/// Whether there is a dialog of that name.
bool isLabelDialog(std::string_view name);

}  // namespace orvak::printing::labels
