#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `fichat`: "Ficha Tecnica/Custo", the bill of materials of a finished product (`composi`), a raw material at a time,
/// each line costed at the material's purchase price, with the sheet's running cost.
void showTechnicalSheet(common::Station& station);

}  // namespace orvak::stock::production
