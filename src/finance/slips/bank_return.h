#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/station/station.h"
#include "finance/slips/slip_service.h"

namespace orvak::finance::slips {

/// C:\REMESSA\RETORNO, where the logs of a return lie.
os::Path returnFolder(const common::Station& station);

/// The texts of `RET2.TXT` and `RET3.TXT` for a finished processing.
std::string processedTitles(const ProcessingAnswer& answer);
std::string unreconciledPayments(const ProcessingAnswer& answer);

/// A return gives each slip's events in lines of 240 or 400 characters: this holds over 150,000 of them, where a
/// small firm's day brings a few hundred. A larger file is no return, and is refused by name before it is read.
inline constexpr std::uint64_t largestReturnFile = 64 << 20;

/// What keeps a processed return's slips, given their ids: whether all of them were kept, so that the file may go.
using KeepReturn = std::function<bool(const std::vector<std::string>& ids)>;

/// `uploadret`: asks for the bank's return file, has the service process it, waits for the processing while the
/// user lets it, logs what it found, hands the slips to `keep` and then removes the file, unless `keep` answers that
/// not all was kept: then the file stays, and the user is told so. A file larger than `largestReturnFile` is refused.
/// Answers the ids of the slips that it carried, once processed. By default nothing is kept here but the logs.
std::vector<std::string> uploadReturn(
    common::Station& station, const KeepReturn& keep = [](const std::vector<std::string>&) { return true; });

}  // namespace orvak::finance::slips
