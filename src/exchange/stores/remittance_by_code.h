#pragma once

#include "common/station/station.h"

namespace orvak::exchange {

/// `MENUREFGRADE2`, screen `lancaen1`, "Lançamento de Produto para Loja": the goods for one store typed product by
/// product, kept in the workstation's line table, and packed into a remittance when the user finishes.
void showRemittanceByCode(common::Station& station);

}  // namespace orvak::exchange
