#pragma once

#include <string_view>

#include "common/station/station.h"

namespace orvak::common {

/// Registers that other screens reach too, as a list's "Novo" or a pick-list that edits its table.
enum class Register {
    personCustomers,
    companyCustomers,
    groups,
    subgroups,
};

/// The main menu's action that opens the register.
std::string_view actionOf(Register target);

/// Whether the user may add to the register, and change it, from wherever he is: what its own entries of the main
/// menu ask, the page's flag and every flag on the way to it.
bool mayWork(const Station& station, Register target);

/// Of either kind of customer.
bool mayAddCustomers(const Station& station);

}  // namespace orvak::common
