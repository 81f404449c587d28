#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// The customer screens. A customer is a person or a company (`j` is "S"), and stays so for life.
namespace orvak::registers {

/// `clientef`: finds, registers, changes and deletes persons.
void editPersonCustomers(common::Station& station);

/// `clientej`: the same for companies.
void editCompanyCustomers(common::Station& station);

/// `clired`: adds one customer in the middle of a sale, and answers his code.
/// The screen proposes the sale's `seller`, and one picked from the list there becomes the sale's too.
std::optional<std::string> addCustomerAtCounter(common::Station& station, std::string& seller);

/// `foto`: shows the customer's photo, and takes a new one from the photo folder.
void showCustomerPhoto(common::Station& station, const std::string& customer);

/// `clirec`: asks for one customer after another, and opens the account card of each.
void enterCustomerAccounts(common::Station& station);

}  // namespace orvak::registers
