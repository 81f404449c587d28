#pragma once

#include "common/station/station.h"

// Both screens give an empty supplier table the pseudo-supplier "CAIXA", under which cash payments are booked.
namespace orvak::registers {

/// `forneced`: finds, registers, changes and deletes suppliers.
void editSuppliers(common::Station& station);

/// `forrec`: asks for one supplier after another, and opens the account card of each.
void enterSupplierAccounts(common::Station& station);

}  // namespace orvak::registers
