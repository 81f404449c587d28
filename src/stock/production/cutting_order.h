#pragma once

#include <string>

#include "common/station/station.h"

// The cutting order (`gordem`) holds, for one production order at a time, a line for each reference and colour of
// its executed orders that have no receivables yet. Each generation archives the one before in `transord`.
namespace orvak::stock::production {

/// Whether the sale of this order number has receivables: a receivable numbered with the whole number.
bool hasReceivables(const common::Station& station, const std::string& number);

/// `gordem`: archives and empties the cutting order, marks every order header of the production order generated,
/// and writes a line, with the size labels of the first line read and no quantities, for each reference and colour
/// of the orders that count. Fails, having changed nothing, while another station works a cutting order or holds a
/// header of the production order.
Result<void> generateCuttingOrder(const common::Station& station, const std::string& productionOrder);

}  // namespace orvak::stock::production
