#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/result.h"

namespace orvak::exchange {

inline constexpr std::string_view transmissionArchive = "term.zip";
inline constexpr std::string_view branchBalanceArchive = "saldofil.zip";

/// `transm`, once the destination is confirmed: packs the customers, their credit summary, the finished products
/// (`esttmp`), the stock summary and the branch balances of the network folder into `term.zip`, and copies it to the
/// destination (when there is one) and to `C:\LER`; writes `saldofil.zip` beside it, with `saldofil` filled from the
/// stock summary. Only once the archive holds every member are the term prices handed over (`sprazo` := `prazo`).
/// Answers what could not be sent: each branch balance that `saldofil` cannot keep, by product and branch.
Result<std::vector<std::string>> transmitToStores(const common::Station& station, const std::string& destination);

/// The screen "Transmitir para Terminal".
void showTransmission(common::Station& station);

}  // namespace orvak::exchange
