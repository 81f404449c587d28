#pragma once

#include <string>
#include <vector>

#include "common/sintegra/taxpayer_registers.h"
#include "fiscalfiles/sintegra/note_rows.h"
#include "platform/base/result.h"
#include "platform/os/file_system.h"

namespace orvak::common {
class Station;
}

// The month's SINTEGRA file (Convênio ICMS 57/95): registers 10, 11, 50, 53, 54, 74, 75 and 90, each line of 126
// characters ending in CR LF.
namespace orvak::fiscalfiles {

/// The check reports beside the file: the current ones, those with the purchases' ICMS bases as well (and the
/// earlier titles of ENTSAI.TXT) of the form without write-time corrections or of the NFC-e form, or none (the
/// reports of an earlier run are then removed).
enum class CheckReports { current, withEntryBases, nfceForm, none };

/// Registers 60 and 61: from the printer's daily totals and the consumer notes of model 2 and NFC-e (the current
/// stage), from the coupon sales and the model 2 notes (an earlier one), with the removed coupon sales as well, or
/// by a second form of the earlier one that spreads the coupons' discounts first.
enum class CouponStage { live, couponSales, withDeletedCoupons, secondForm };

struct SintegraRequest {
    common::SintegraPeriod period;
    /// "Incluir Inventario": register 74 holds the stock at `inventoryDate`, summed from the movements at
    /// generation.
    bool inventory = false;
    Date inventoryDate;
    NoteRules rules;
    CheckReports reports = CheckReports::current;
    CouponStage coupons = CouponStage::live;
    /// The finished file is copied to the SINTEGRA, month and backup folders.
    bool copies = true;
};

struct SintegraOutcome {
    os::Path file;
    std::vector<os::Path> copies;
    int lines = 0;
    /// Notes listed in ERROSINT.TXT, whose register 50 lines differ from their headers; opened for the user when
    /// there is any.
    int differences = 0;
};

/// SINT0320.TXT for March 2020; SINTEGRA.TXT for a period that is not within one month.
std::string sintegraFileName(Date first, Date last);

/// The file's lines, without their line ends.
Result<std::vector<std::string>> sintegraLines(const common::Station& station, const SintegraRequest& request);

/// Writes the file in the company folder, aside and then renamed, and copies it to the SINTEGRA folder, the month's
/// fiscal folder and the backup folder; then the check reports ERROSINT.TXT and ENTSAI.TXT. A refused generation
/// leaves the file and its copies as they were; one stopped after the notes' registers, in the coupon stage or at the
/// inventory, tells its refusal, then still makes the check reports of what it gathered, and answers `cancelled` with
/// that message.
Result<SintegraOutcome> writeSintegraFile(const common::Station& station, const SintegraRequest& request);

/// A check that refuses several notes names each on a line of its refusal, before the line that ends the generation,
/// and the user meets each line in a message box of its own: shows every line but that last one, and answers the
/// refusal of the last. Any other failure is answered as it is.
Error tellEachRefusedNote(const common::Station& station, const Error& failure);

}  // namespace orvak::fiscalfiles
