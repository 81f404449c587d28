#pragma once

#include "common/station/station.h"

namespace orvak::exchange {

/// `servidor`, "Ler Fechamento no Servidor": asks for a store's terminal, day, month and closing number, finds its
/// archive, reads it, shows the stock comparison and rebuilds the indexes and balances.
void showClosingRead(common::Station& station);

/// `cancela`, "Cancelar Leitura no Servidor": after confirmation, takes the last closing read back.
void showClosingUndo(common::Station& station);

}  // namespace orvak::exchange
