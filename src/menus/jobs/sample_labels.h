#pragma once

#include "common/station/station.h"

namespace orvak::menus {

/// `bemabarra`: tries the label printer of the setting `etiquetas.impressora` with two sample labels side by side.
void printSampleLabels(common::Station& station);

}  // namespace orvak::menus
