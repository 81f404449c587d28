#pragma once

#include "common/station/station.h"

namespace orvak::registers {

/// `cadfun`: finds, registers and changes employees. Leaving the salary saves; nobody is ever deleted.
void editEmployees(common::Station& station);

}  // namespace orvak::registers
