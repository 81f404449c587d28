#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `entradap` and `ordentr`: "Lançar Entrada de Ordem de Produção para o Estoque", the finished pieces of a production
/// order put into stock size by size, each size counted on its line of `ordentr`, written in `entra` and added to
/// its product's balance. Refuses to open, saying so, while `entra` keeps codes narrower than a product's.
void showProductionEntry(common::Station& station);

}  // namespace orvak::stock::production
