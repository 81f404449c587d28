#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::stock {

/// `CONVNOTA`: copies the purchase note whose number begins with `number` (seven characters) into the work tables
/// shaped as a customer, a sale header and its lines (`clientra`, `notasent`, `saidaent`), so that a layout of an
/// issued note can print it. Refuses with "NOTA INVALIDA", the work tables left empty, when there is no such note.
Result<void> copyPurchaseNoteToSaleTables(const common::Station& station, const std::string& number);

}  // namespace orvak::stock
