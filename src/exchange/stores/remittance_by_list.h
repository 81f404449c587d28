#pragma once

#include "common/station/station.h"

namespace orvak::exchange {

/// `MENUREFGRADE3`, screen `remloja`, "Remessa de Mercadoria": a list of product codes with one quantity each, which
/// Esc turns into remittance lines for the workstation's store and packs.
void showRemittanceByList(common::Station& station);

}  // namespace orvak::exchange
