#pragma once

#include <string>

#include "common/station/station.h"
#include "finance/slips/slip_service.h"

namespace orvak::finance::slips {

/// C:\REMESSA\RETORNO, where the logs of a return lie.
os::Path returnFolder(const common::Station& station);

/// The texts of `RET2.TXT` and `RET3.TXT` for a finished processing.
std::string processedTitles(const ProcessingAnswer& answer);
std::string unreconciledPayments(const ProcessingAnswer& answer);

/// `uploadret`: asks for the bank's return file, has the service process it, waits for the processing while the
/// user lets it, logs what it found and then removes the file. Answers the ids of the slips that it carried, once
/// processed; the titles are settled by asking after each of them.
std::vector<std::string> uploadReturn(common::Station& station);

}  // namespace orvak::finance::slips
