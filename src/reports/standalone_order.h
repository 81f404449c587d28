#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

/// The cutting sheet of a stand-alone cutting order (`ordpro`): a page for each reference (or the one model code),
/// its colours in eight sizes, the control grid and the model's notes.
std::string standaloneOrderText(const common::Station& station, const std::string& order, const std::string& reference);

/// `rordav`: "Relatório" > "PCP" > "Ordem de Produçaõ Avulsa".
void showStandaloneOrder(common::Station& station);

}  // namespace orvak::reports
