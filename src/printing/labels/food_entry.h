#pragma once

#include <span>
#include <string>

#include "common/station/station.h"
#include "printing/labels/layout.h"

namespace orvak::printing::labels {

/// `etqbrumo`: one product at a time, with its number of labels, dates, net weight and lot, is queued and printed in
/// the model that the dialog `etqfm1` chooses.
void enterFoodLabels(common::Station& station);

/// `retipro`, "Relatório Etiqueta de Produto": price labels two across on a text sheet, for profile 17 only.
void showProductLabelReport(common::Station& station);

/// The sheet of `retipro`: `count` labels of the product, two a line.
std::string productLabelSheet(const Product& product, int count);

}  // namespace orvak::printing::labels
