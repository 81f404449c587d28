#pragma once

#include <string>

#include "platform/base/decimal.h"

namespace orvak::common {

/// "DOIS REAIS CINQUENTA CENTAVOS". The sign is ignored and the amount is rounded to cents.
/// Throws Error for a thousand million or more.
std::string amountInWords(Decimal amount);

/// The words as a receipt has room for them, filled up with asterisks so that nothing can be added.
struct ReceiptLines {
    std::string first;   ///< 48 characters
    std::string second;  ///< 57 to 66 characters
};

/// `ext`.
ReceiptLines amountForReceipt(Decimal amount);

}  // namespace orvak::common
