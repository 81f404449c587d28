#pragma once

#include "fiscal/senders/exchange/job.h"

namespace orvak::senders::components {

/// `vencecert`: the last day of the digital certificate. Empty when none is set, or the object does not know.
Date certificateExpiry(const Job& job);

/// `verificacertificado`: warns when fewer than thirty days are left.
void warnOfExpiry(Job& job);

}  // namespace orvak::senders::components
