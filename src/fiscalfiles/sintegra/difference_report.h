#pragma once

#include <string>

#include "fiscalfiles/sintegra/note_rows.h"

namespace orvak::common {
class Station;
}

namespace orvak::fiscalfiles {

/// ERROSINT.TXT: the notes whose register 50 lines do not add up to their headers.
struct DifferenceReport {
    std::string text;
    int notes = 0;  ///< listed
};

/// Purchases by their total, IPI and substitution base; NF-e sales by their total with freight. A note is matched
/// by its direction, party and number; one whose header is missing is passed over.
/// `entryBases` adds the purchases whose ICMS base differs from their lines', as an earlier form of the report did.
DifferenceReport differenceReport(const common::Station& station, const PeriodNotes& notes, bool entryBases = false);

}  // namespace orvak::fiscalfiles
