#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/result.h"

namespace orvak::common {
class Station;
}

// The full form of the coupon stage: registers 60M and 60A per rate, 60D, 60I and 60R from the period's fiscal
// coupon sales, and 61 and 61R from the model 2 notes and their items. The current generator runs it with no coupon
// input (`coupon_registers`). Everything is read; no sales, stock or daily-total row is changed.
namespace orvak::fiscalfiles {

/// The form with the removed coupon sales compares product codes on this many characters.
inline constexpr std::size_t shortCodeWidth = 13;

struct CouponSaleLines {
    std::vector<std::string> printerLines;   ///< 60M, 60A, 60D, 60I by printer and day, then 60R
    std::vector<std::string> consumerLines;  ///< 61, then 61R
    /// The products of 60D and 61R, each with its four-digit rate, or "0000" when it has none.
    std::vector<std::pair<std::string, std::string>> products;
};

struct CouponSaleRules {
    /// The coupon sales removed from the sales (`ntexclui`) are among the coupons, with their own rate code, and
    /// coupons without total stay; a day gets no cancellation line of its own, and a 60I item's value is its total.
    bool deletedCouponSales = false;
    /// The second form: only the items of coupons are read, a day's discount and cancellations come from its
    /// totals, a service rate is "ISS", an item's value is its total less its discount (by unit under profile 991),
    /// its coupon's items are numbered from 001, the day's 60A lines add up to its gross sales, and 61 and 61R are
    /// the current stage's runs of model 2 notes.
    bool secondForm = false;
    /// Registers 61 and 61R of the model 2 notes are made.
    bool consumerNotes = true;
};

/// Refuses, with the user's message, a coupon whose printer has no daily totals for its day and a rate code that
/// the rate table does not hold. A coupon number of fewer than six digits is told to the user as it is met, and the
/// generation goes on.
Result<CouponSaleLines> couponSaleLines(const common::Station& station, Date first, Date last,
                                        const CouponSaleRules& rules = {});

}  // namespace orvak::fiscalfiles
