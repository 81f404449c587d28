#pragma once

#include <cstdint>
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

/// `uploadret`: asks for the bank's return file, has the service process it, waits for the processing while the
/// user lets it, logs what it found and then removes the file. A file larger than `largestReturnFile` is refused.
/// Answers the ids of the slips that it carried, once processed; the titles are settled by asking after each of them.
std::vector<std::string> uploadReturn(common::Station& station);

}  // namespace orvak::finance::slips
