/*
 * Expresses each form of the generator as settings of one `SintegraRequest`, so that a single
 * writer serves them all. `variantRequest` starts from the station's settings and overrides rules
 * per form. The three public writers then add the coupon stage, scope, note number or flag
 * correction, and end in `written`, which sets the inventory, runs the writer and words the
 * result. Later assignments win, so the order of these layers matters.
 */
#include "fiscalfiles/sintegra/sintegra_variants.h"

#include "common/station/station.h"
#include "data/tables/config.h"
#include "platform/base/format.h"

namespace orvak::fiscalfiles {
namespace {

/// What the earlier forms share: CSOSN 203 withholds nothing, insurance is item "998", a return's discount and a
/// sale's IPI stay out of its total, lines of no value are left out and headers are dated by their issue.
NoteRules earlierRules(NoteRules rules) {
    // Works on its own copy and touches only these six rules, so the values read from the settings
    // pass through to the caller.
    rules.csosn203Withholds = false;
    rules.insuranceAs992 = false;
    rules.returnsKeepDiscount = false;
    rules.exitIpiInTotal = false;
    rules.dropsEmptyItems = true;
    rules.headersByIssueDate = true;
    return rules;
}

}  // namespace

SintegraRequest variantRequest(const common::Station& station, SintegraGenerator generator,
                               const common::SintegraPeriod& period) {
    const tables::Row settings = station.config();
    // Members not named here keep the defaults of their types, and the `current` case adds nothing
    // to them.
    SintegraRequest request{.period = period,
                            .rules = {.otherValuesWithoutBase = settings[data::config::icmsout] == "S",
                                      .substitutionRegisters = settings[data::config::exib53] != "N"}};
    switch (generator) {
        case SintegraGenerator::current:
            break;
        case SintegraGenerator::withoutWriteCorrections:
            request.rules = earlierRules(request.rules);
            // Overrides the station: even with `icmsout` at "S" this form leaves the rule off,
            // while `exib53` still counts.
            request.rules.otherValuesWithoutBase = false;
            request.rules.substitutionSeriesOne = true;
            request.rules.cancelled = NoteRules::Cancelled::withoutIcms;
            request.rules.writeCorrections = WriteCorrections::firstThree;
            request.reports = CheckReports::withEntryBases;
            break;
        case SintegraGenerator::earlier:
            // Neither `earlierRules` nor this case touches `otherValuesWithoutBase`, so here an
            // `icmsout` of "S" does take effect.
            request.rules = earlierRules(request.rules);
            request.rules.entryBasesByCst = true;
            request.rules.cancelled = NoteRules::Cancelled::withAmounts;
            request.rules.cancelledWithoutTotal = true;
            request.rules.writeCorrections = WriteCorrections::typedOnly;
            request.reports = CheckReports::none;
            break;
        // Does not pass through `earlierRules`: the rules for CSOSN 203, the insurance item and
        // the discount of returns keep their defaults, and only the shared rules this form needs
        // are set one by one.
        case SintegraGenerator::withNfce:
            request.rules.otherValuesWithoutBase = false;
            request.rules.includesNfce = true;
            request.rules.writeCorrections = WriteCorrections::firstThree;
            request.rules.typedOtherValuesFill = false;
            request.rules.substitutionSeriesOne = true;
            request.rules.exitIpiInTotal = false;
            request.rules.headersByIssueDate = true;
            request.rules.dropsEmptyItems = true;
            request.rules.cancelled = NoteRules::Cancelled::withoutIcms;
            request.reports = CheckReports::nfceForm;
            request.coupons = CouponStage::couponSales;
            request.copies = false;
            break;
    }
    return request;
}

namespace {

Result<std::string> written(const common::Station& station, SintegraRequest request, Date inventoryDate) {
    // The flag is derived from the date, so the two cannot disagree: an empty date means no
    // inventory, whatever the request held before.
    request.inventory = !inventoryDate.empty();
    request.inventoryDate = inventoryDate;
    auto outcome = writeSintegraFile(station, request);
    if (!outcome) return outcome.error();
    std::string said = format("Arquivo {} gravado com {} linhas.\n", outcome->file.text(), outcome->lines);
    for (const os::Path& copy : outcome->copies) said += "Copia: " + copy.text() + "\n";
    return said;
}

}  // namespace

Result<std::string> writeCouponStageFile(const common::Station& station, CouponStage stage,
                                         const common::SintegraPeriod& period, Date inventoryDate,
                                         const std::string& scope) {
    // Takes the current rules whole; only the coupon stage, the copies and the scope differ from
    // what the screen would ask for.
    SintegraRequest request = variantRequest(station, SintegraGenerator::current, period);
    request.coupons = stage;
    request.copies = false;
    request.rules.scope = scope;
    return written(station, request, inventoryDate);
}

Result<std::string> writeVariantFile(const common::Station& station, SintegraGenerator generator,
                                     const common::SintegraPeriod& period, Date inventoryDate,
                                     FlagCorrection correction) {
    SintegraRequest request = variantRequest(station, generator, period);
    // Set after the form's own rules, so a correction can be combined with any generator.
    request.rules.correction = correction;
    return written(station, request, inventoryDate);
}

Result<std::string> writeNfceFormFile(const common::Station& station, const common::SintegraPeriod& period,
                                      Date inventoryDate, const std::string& scope, const std::string& onlyNote) {
    SintegraRequest request = variantRequest(station, SintegraGenerator::withNfce, period);
    // Narrows the request on top of the form's rules; the coupon stage and the absence of copies
    // come from `variantRequest`.
    request.rules.scope = scope;
    request.rules.onlyNote = onlyNote;
    return written(station, request, inventoryDate);
}

}  // namespace orvak::fiscalfiles
