/*
 * Adds each item to the group of its CST, CFOP and rate, creating the group at the end of the list
 * when the key is new. Existing groups never move, so callers can tell a new one by the list's
 * growth.
 */
#include "fiscalfiles/sped/analytic_totals.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::fiscalfiles {

void AnalyticTotals::add(const AnalyticItem& item) {
    const Decimal rate = item.rate.rounded(2);
    auto group = std::ranges::find_if(groups_, [&](const AnalyticGroup& candidate) {
        return candidate.cst == item.cst && candidate.cfop == item.cfop && candidate.rate == rate;
    });
    if (group == groups_.end()) {
        groups_.push_back({.cst = item.cst, .cfop = item.cfop, .rate = rate});
        group = std::prev(groups_.end());
    }
    // Each item is rounded before it is added, so the totals are sums of rounded amounts.
    group->operations += item.operations.rounded(2);
    group->base += item.base.rounded(2);
    group->icms += item.icms.rounded(2);
    // The two digits after the first decide: CST 020 with a value of 100 and a base of 60 adds 40.
    const bool reduces = isOneOf(mid(item.cst, 1, 2), {"20", "70"}) && item.base > 0;
    if (reduces) group->reducedBase += (item.value - item.base).rounded(2);
}

}  // namespace orvak::fiscalfiles
