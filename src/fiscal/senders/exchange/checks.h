#pragma once

#include "fiscal/senders/exchange/job.h"

namespace orvak::senders {

/// Which of a sale's items are looked at before it is sent.
enum class ItemChecks {
    none,
    ncm,
    /// NCM and CSOSN; each item also takes its product's NCM.
    counter,
};

enum class Checked { passed, refused, refusedAndClose };

/// Looks at the customer's postal code and at the items, and tells the operator of the first fault.
Checked checkBeforeSending(Job& job, const Note& note, ItemChecks checks);

}  // namespace orvak::senders
