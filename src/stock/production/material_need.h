#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// `rcmat`: the raw material that a production order needs. Every line of the production order is exploded, size by
// size, through the bills of materials; the needs are summed per raw material and listed beside its balance.
namespace orvak::stock::production {

/// The report's text, one page of 47 materials after another; empty when nothing is needed. Esc stops the
/// explosion, and then there is none.
std::optional<std::string> materialNeedText(const common::Station& station, const std::string& productionOrder);

/// Saves the report as the print file and shows it in WordPad, then asks "Confirma Impressao" and, on Yes, hands it
/// to the company folder's print batch.
void printMaterialNeed(const common::Station& station, const std::string& productionOrder);

}  // namespace orvak::stock::production
