#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// `boeventos`: the registered slips of a range of receivables: their print batches, the remittance to the bank, the
/// write-off, the bank's return and the slips' situation; and, for one title, the alteration of its value, its PDF
/// in the month folder and its e-mail. Where no bank-slip component is installed it says so, and only the assignor
/// data can be edited. A user whose receivables level is "1" is told "Acesso Negado", as on the way into an account.
void showSlipEvents(common::Station& station);

/// `aboleto_D`, which `BOLETO` (Alt+F5) opens from any screen: the same slips, under its own name, and the same right.
void showSlipScreen(common::Station& station);

/// `cedente`: the assignor accounts for which slips are registered, edited in place.
void editAssignors(common::Station& station);

}  // namespace orvak::finance
