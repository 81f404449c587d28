#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// `movicli`: the customer's receivables, title by title. A title is included, altered, settled (in part, leaving the
/// rest open), reopened or deleted on the line below the grid; each change goes at once to `receber`.
void openCustomerCard(common::Station& station, const std::string& customer);

/// `movpag`: the supplier's payables, worked as the customer's card works receivables, without its credit summary,
/// seller, audit, settlement in part or receipt.
void openSupplierCard(common::Station& station, const std::string& supplier);

/// `movfun`: the employee's account of debits, credits and hours worked. A credited row is only looked at.
void openEmployeeCard(common::Station& station, const std::string& employee);

}  // namespace orvak::finance
