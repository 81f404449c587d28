#pragma once

#include <optional>

#include "finance/preprinted/slip_page.h"

namespace orvak::finance::slips {

enum class Bank { banestes, bancoDoBrasil, caixa, hsbc, bradesco, itau, unibanco, real };

/// The form of a bank's order run, one block per instalment, for the station's profile (`config.mrelf`); nothing
/// where the bank has no form for that profile. Caixa and HSBC print theirs for every profile.
std::optional<SlipLayout> orderLayout(Bank bank, int profile);

/// The form of the slip whose data are typed on the screen. Caixa and HSBC have none.
std::optional<SlipLayout> singleLayout(Bank bank, int profile);

}  // namespace orvak::finance::slips
