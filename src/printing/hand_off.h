#pragma once

#include <string_view>

#include "common/station/station.h"

namespace orvak::printing {

inline constexpr std::string_view saleViewerTitle = "Nota de Saida";

/// Shows the print file in the viewer, or prints it at once where the switch `imprimirorcamento` is off.
void viewOrPrint(common::Station& station, std::string_view viewerTitle);

}  // namespace orvak::printing
