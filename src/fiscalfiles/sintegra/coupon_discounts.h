#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"

namespace orvak::common {
class Station;
}

// The discounts of the coupon notes, kept on their headers, as the item lines of the sales table carry them. These
// are stored corrections of the sales rows, each under its row's lock; they never reach past the period.
namespace orvak::fiscalfiles {

/// Spreads each coupon note's discount over its items in proportion to their totals, the last line taking what the
/// rounding leaves, so that the items add up to the note. Starts at the first note dated `first`, in note-number
/// order, and leaves alone a note outside the period, one without gross amount and one without coupon or total.
/// Answers "Erro na nota ->" and the number of each note with an item whose discount would be negative.
std::vector<std::string> spreadCouponDiscounts(const common::Station& station, Date first, Date last);

/// Makes the items of every note of the period that has a discount add up to it, by the first item's discount.
void settleNoteDiscounts(const common::Station& station, Date first, Date last);

/// The fiscal printer's daily totals, from the first dated the period's first day on in stored order, take the
/// configured order number: the configured printer's days, and those of any printer that carry none; another
/// printer's days keep the number they carry. `darumaByDate`: where the settings say so for a DARUMA printer, the
/// days are walked in date order instead.
void stampPrinterOrderNumber(const common::Station& station, Date first, bool darumaByDate = false);

}  // namespace orvak::fiscalfiles
