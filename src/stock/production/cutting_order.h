#pragma once

#include <string>

#include "common/station/station.h"

// The cutting order (`gordem`) holds, for one production order at a time, a line for each reference and colour of
// its executed orders that have no receivables yet. Each generation archives the one before in `transord`.
namespace orvak::stock::production {

/// Whether the order has receivables: the first receivable at or after its number begins with its six characters.
bool hasReceivables(const common::Station& station, const std::string& number);

/// What a generation writes in each line of the cutting order.
enum class CuttingSheet {
    labelsOnly,     ///< `gordem` of the production entry: the labels, no quantities
    withShortages,  ///< the cutting order screen: the summed quantities and what stock lacks of each size
};

/// `gordem`: archives and empties the cutting order, marks every order header of the production order generated,
/// and writes a line, with the size labels of the first line read and no quantities, for each reference and colour
/// of the orders that count. Fails, having changed nothing, while another station works a cutting order or holds a
/// header of the production order. `withShortages` also sums the pieces of every line of a reference and colour,
/// sets each size's shortage to the stock balance of its product when that is below zero, and marks the production
/// order generated in `mordem`. A blank production order is refused before anything is written.
Result<void> generateCuttingOrder(const common::Station& station, const std::string& productionOrder,
                                  CuttingSheet sheet = CuttingSheet::labelsOnly);
/// The same into `cutting`, the cutting order that the caller holds for its own use.
Result<void> generateCuttingOrder(const common::Station& station, tables::Table& cutting,
                                  const std::string& productionOrder, CuttingSheet sheet = CuttingSheet::labelsOnly);

}  // namespace orvak::stock::production
