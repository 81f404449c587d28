#pragma once

#include <string>
#include <vector>

#include "fiscalfiles/sped/analytic_totals.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/tables/row.h"

namespace orvak::common {
class Station;
}

// Block C's fiscal printer days: the printer (C400), each reduction day (C405) with its partial totalisers (C420),
// its coupons and their items (C460, C470) and its analytic lines (C490). Read from the printer's own records; the
// sale items give the value of each coupon item and are never changed.
namespace orvak::fiscalfiles {

class SpedWriter;

struct CouponItem {
    std::string product;
    Decimal quantity;
    std::string unit;
    Decimal value;
    std::string cst;
    std::string cfop;
    Decimal rate;
    std::string totaliser;  ///< partial totaliser code
};

struct Coupon {
    std::string number;  ///< COO
    bool inForce = true;
    Decimal value;
    std::string buyerId;
    std::string buyerName;
    std::vector<CouponItem> items;
};

struct Totaliser {
    std::string code;
    Decimal amount;
    int position = 0;  ///< from 1, among the day's totalisers, those without amount included
};

struct ReductionDay {
    tables::Row totals;  ///< of `cab60m`
    std::vector<Totaliser> totalisers;
    std::vector<Coupon> coupons;
};

struct PrinterDays {
    std::string model;   ///< ECF_MOD
    std::string serial;  ///< ECF_FAB
    std::vector<ReductionDay> days;
};

/// The configured printer's reduction days of the period; none without a configured model.
PrinterDays gatherPrinterDays(const common::Station& station, Date first, Date last);

/// C400 once, then each day's lines. Answers the analytic groups written, for the assessment.
std::vector<AnalyticGroup> writePrinterDays(SpedWriter& writer, const PrinterDays& printer);

/// The day's analytic lines: its items by CST, CFOP and rate, each group then taking the accumulated value of the
/// totaliser of its first item when the day has one.
std::vector<AnalyticGroup> dayAnalyticGroups(const ReductionDay& day);

}  // namespace orvak::fiscalfiles
