#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {

/// The fields of the work table of `previsao`, in their order.
namespace forecastLine {
enum Field : std::size_t { code, description, stock, minimum, purchasePrice, group, groupName };
}  // namespace forecastLine

/// This company's products whose balance is below their minimum stock, in group and description order. With a first
/// group, only the groups from it to `lastGroup`; without one, all.
WorkTable purchaseForecast(const common::Station& station, const std::string& firstGroup, const std::string& lastGroup);

/// `previsao`: "Relatório" > "Estoque" > "Previsao de Compras".
void showPurchaseForecast(common::Station& station);

}  // namespace orvak::reports
