#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `nordem`: "Ordem de Produção ", the number of a cutting control, then its screen `ordem`, "Controle de Pedido":
/// the header, the planned grid of colours and sizes, the lots generated from it and their print `ctlb`.
void showCuttingControl(common::Station& station);

}  // namespace orvak::stock::production
