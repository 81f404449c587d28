#pragma once

#include "common/station/station.h"

namespace orvak::printing::labels {

/// The stock sizes of the general bar-code labels, as the menu entries number them (`pgeral`).
enum class BarCodeModel {
    threeAcross = 1,  ///< "Modelo 1: 3*33*22", printed on Esc for all that was queued
    wide = 2,         ///< "Modelo  2: 1*85*20", printed as each count is accepted
    tall = 3,         ///< "Modelo  3: 1*80*40", likewise
};

/// `etqgeral`: a product, a number of labels and a date of manufacture, queued and printed in the model's layout.
void printBarCodeLabels(common::Station& station, BarCodeModel model);

}  // namespace orvak::printing::labels
