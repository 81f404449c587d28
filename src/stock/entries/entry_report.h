#pragma once

#include "common/station/station.h"

namespace orvak::stock {

/// The day's entry lines of the company not printed yet, as `TESTE.txt` of the company folder, marked as printed.
/// Answers whether it listed any.
bool writeEntryReport(const common::Station& station);

/// On closing the entry screen: offers the report and shows it as `ENTRADA.PDF`.
void offerEntryReport(const common::Station& station);

}  // namespace orvak::stock
