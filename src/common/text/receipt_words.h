#pragma once

#include <string>

#include "platform/base/decimal.h"

namespace orvak::common {

/// `valor_ex`: the amount in words as the cash receipts print it, in lines of exactly 50 characters, each filled
/// with "/" and broken at a blank or, with a hyphen, between syllables. An amount of zero is one line of "/".
/// The sign is ignored; throws Error for a thousand million or more.
std::string receiptWords(Decimal amount);

}  // namespace orvak::common
