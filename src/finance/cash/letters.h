#pragma once

#include <string_view>

#include "platform/base/date.h"

// Receivables, payables and booklet rows carry in `tipo` one or two payment letters, and count under each.
namespace orvak::finance {

/// Whether the letter stands anywhere in the two characters: "DC" holds "D" and "C".
[[nodiscard]] constexpr bool holds(std::string_view tipo, char letter) {
    return tipo.substr(0, 2).find(letter) != std::string_view::npos;
}

/// Text tests compare only as many characters as the value has: "PX" and "P " both begin with "P".
[[nodiscard]] constexpr bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

/// A cheque is at sight when it is due at most this many days after it was issued.
inline constexpr int chequeAtSightDays = 3;

[[nodiscard]] inline bool atSight(Date issued, Date due) {
    return due - issued <= chequeAtSightDays;
}

}  // namespace orvak::finance
