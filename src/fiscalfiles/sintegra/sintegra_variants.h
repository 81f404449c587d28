#pragma once

#include <string>

#include "fiscalfiles/sintegra/sintegra_file.h"

namespace orvak::common {
class Station;
}

// The earlier forms of the SINTEGRA generator, kept beside the current one: one engine, told apart by their rules.
// Nothing in the system starts them; the support console runs each by name.
namespace orvak::fiscalfiles {

enum class SintegraGenerator {
    current,
    /// Without most of the corrections made as the lines are written: the setting `icmsout` is not applied,
    /// lines of no value are left out and ERROSINT.TXT checks the purchases' ICMS bases too.
    withoutWriteCorrections,
    /// Purchases' bases by their CST and header flags, cancelled notes with their amounts, and no check reports.
    earlier,
    /// The NFC-e of the period among the sales of registers 50 and 54 (a consumer without CPF with fourteen zeros),
    /// a sale's IPI out of its total, and registers 60 and 61 from the coupon sales and the model 2 notes.
    withNfce,
};

/// The current notes with an earlier form of the coupon stage, which makes no copies of the finished file. The
/// `scope` of the form with the removed coupon sales may make it the coupons' file alone (`SintegraRequest::scope`).
Result<std::string> writeCouponStageFile(const common::Station& station, CouponStage stage,
                                         const common::SintegraPeriod& period, Date inventoryDate,
                                         const std::string& scope = "T");

/// The request of that generator for the period, with the station's settings as the SINTEGRA screen reads them.
SintegraRequest variantRequest(const common::Station& station, SintegraGenerator generator,
                               const common::SintegraPeriod& period);

/// Writes the file by that generator, with the inventory at `inventoryDate` when it is given, and says what it wrote.
Result<std::string> writeVariantFile(const common::Station& station, SintegraGenerator generator,
                                     const common::SintegraPeriod& period, Date inventoryDate,
                                     FlagCorrection correction = FlagCorrection::current);

/// The NFC-e form for a scope ("E" purchases, "S" sales, "T" both) and, when given, one note number.
Result<std::string> writeNfceFormFile(const common::Station& station, const common::SintegraPeriod& period,
                                      Date inventoryDate, const std::string& scope, const std::string& onlyNote);

}  // namespace orvak::fiscalfiles
