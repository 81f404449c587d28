#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `tabrel`: "Gerar Ordem de Corte", the cutting order of one production order with the pieces of each size and what
/// stock lacks of them, printed. The order already held is printed again without a word.
void showCuttingOrder(common::Station& station);

}  // namespace orvak::stock::production
