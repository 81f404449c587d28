#pragma once

#include "common/station/station.h"

namespace orvak::stock::production {

/// `ordpe`, "Pedido de Produção": a production order of finished products, typed by code and quantity, and closed
/// with Esc into the sale items and stock (`materials_order.h`).
void showMaterialsOrder(common::Station& station);

}  // namespace orvak::stock::production
