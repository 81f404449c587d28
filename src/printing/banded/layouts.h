#pragma once

#include "platform/print/layout.h"

// The values that these layouts name are supplied in order_report.cpp.

namespace orvak::printing {

inline constexpr int instalmentsOnA4 = 12;
inline constexpr int instalmentsOnRoll = 8;

/// An order on A4.
print::Layout tirva();

/// The same with a receipt for the customer to sign.
print::Layout tasquel();

/// An order on the roll.
print::Layout relsai();

/// A quote on the roll, between the firm's two pictures.
print::Layout orcsai();

}  // namespace orvak::printing
