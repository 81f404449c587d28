#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// `cheque`: the cheques that the customer has handed over, oldest first. A new one is typed on the line below the
/// list and saved; the listed ones are overtyped or deleted in the list itself. It touches no title.
void openChequeRegister(common::Station& station, const std::string& customer);

}  // namespace orvak::finance
