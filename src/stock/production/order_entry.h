#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `emped`: "Lançar Pedido por Referencia Grade", a customer's order typed by reference, colour and size, each line
/// stored as its sizes are typed. Refuses to open, saying so, while `entra` keeps codes narrower than a product's.
void showOrderEntry(common::Station& station);

}  // namespace orvak::stock::production
