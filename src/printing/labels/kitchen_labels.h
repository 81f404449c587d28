#pragma once

#include "common/station/station.h"

namespace orvak::printing::labels {

/// `cozinha`, "Impressão de Codigo de Barra": the texts of a product's kitchen label, kept per product in the table
/// `cozinha` and printed as one design with its number of copies. Without that table the module is not available.
void editKitchenLabels(common::Station& station);

}  // namespace orvak::printing::labels
