#pragma once

#include <string>
#include <vector>

#include "platform/base/decimal.h"

// The one accumulator of the analytic registers (C190, C390, C490): the operations by CST, CFOP and rate, in the
// order in which each group first appears.
namespace orvak::fiscalfiles {

struct AnalyticGroup {
    std::string cst;
    std::string cfop;
    Decimal rate;
    Decimal operations;  ///< VL_OPR
    Decimal base;
    Decimal icms;
    Decimal reducedBase;  ///< VL_RED_BC
};

struct AnalyticItem {
    std::string cst;
    std::string cfop;
    Decimal rate;
    Decimal operations;
    Decimal base;
    Decimal icms;
    /// The whole value of the item, of which a reduced base leaves part untaxed.
    Decimal value;
};

class AnalyticTotals {
public:
    void add(const AnalyticItem& item);
    const std::vector<AnalyticGroup>& groups() const { return groups_; }
    void clear() { groups_.clear(); }

private:
    std::vector<AnalyticGroup> groups_;
};

}  // namespace orvak::fiscalfiles
