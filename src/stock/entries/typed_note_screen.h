#pragma once

#include "common/station/station.h"

namespace orvak::stock {

/// `nfentra2`: "Nota  Fiscal de Entrada  Produto/Materia Prima", a purchase note typed by hand or reopened, whose
/// items follow its CFOP and move stock.
void showTypedNote(common::Station& station);

}  // namespace orvak::stock
