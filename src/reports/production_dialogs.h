#pragma once

#include "common/station/station.h"

// Two dialogs that ask for a production order's key and hand it to its print.
namespace orvak::reports {

/// `pedcli`: "Relatório" > "PCP" > "Pedido de Cliente". Prints one customer order as PEDIDO.PDF, then closes.
void showCustomerOrderDialog(common::Station& station);

/// `consmat`: "Relatório" > "PCP" > "Consumo de Matéria Prima". Reports the raw material of a cutting order, as
/// often as asked.
void showMaterialNeedDialog(common::Station& station);

}  // namespace orvak::reports
