#pragma once

#include <string>

#include "platform/base/decimal.h"

namespace orvak::finance {

/// The choices of the cash reports and of the rebuild of receivables that no setting holds. Each starts as what those
/// procedures find when nobody has chosen; a caller, or the support console, may choose otherwise.
struct CashOptions {
    /// `mpromi`: pending (promissory) sales are kept apart from the day's sales.
    bool pendingApart = false;
    /// `mcredito`, `mdebito`: the captions of the receipts and payments columns.
    std::string creditCaption;
    std::string debitCaption;
    /// `empresa2`: the company's name in the cash movement's header.
    std::string companyCaption;
    /// `m_irec`: the receivables of a note are written anew from its instalments.
    bool rebuildReceivables = true;
    /// `mcx12`: they are written in two rows each, the second holding the price multiplier's share.
    bool doubledRows = false;
    /// `desc_p`: the user's price multiplier, whose share the second of the doubled rows holds. Never 0.
    Decimal priceMultiplier = 1;
    /// `v_dev`: a rebuilt receivable is issued on its note's date.
    bool issuedOnNoteDate = false;
};

}  // namespace orvak::finance
