#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"
#include "printing/production/order_mirror.h"

namespace orvak::stock::production {

/// The mirror of a sale or order by its whole number; none when no header bears it. An order without a medical
/// record has an empty one, and each line's unit is that of its first item's product.
std::optional<printing::OrderMirror> mirrorOf(const common::Station& station, const std::string& order);

/// `ppl2`: "Espelho do Pedido", the mirror of an order typed by number or picked among a customer's orders
/// (`busccli`, "Cliente / Pedido").
void showOrderMirror(common::Station& station);

}  // namespace orvak::stock::production
