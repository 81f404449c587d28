#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::finance::slips {

/// `REMBAIXA`: has the service make the write-off remittance of the slips `ids` ("id1,id2") and leaves its text
/// for the bank in `REMESSA.TXT`.
void writeOffRemittance(common::Station& station, const std::string& ids);

}  // namespace orvak::finance::slips
