#pragma once

#include "sales/sale/sale.h"

// Both dialogs do the cancelling themselves, and answer whether they did. While another terminal holds a row that
// they need, they stay open so that "Sim" can be pressed again.
namespace orvak::counter {

/// `canfsm`, or `canfs345` when a supervisor has allowed it: asks for an item's number and takes that line out.
bool showItemCancellation(sale::Sale& sale, const std::optional<std::string>& supervisor);

/// `ccupom`, or `cmat` with the cumulative archiving.
bool showSaleCancellation(sale::Sale& sale, std::string_view supervisor,
                          sale::Archiving archiving = sale::Archiving::logged);

}  // namespace orvak::counter
