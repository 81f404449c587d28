#pragma once

#include <cstddef>
#include <string_view>

#include "platform/base/text.h"

namespace orvak::senders {

/// The authority refuses a cancellation whose justification has fewer characters, blanks around it left out.
inline constexpr std::size_t shortestJustification = 15;
inline constexpr std::string_view shortJustificationMessage = "Justificativa deve ter, no mínimo, 15 caracteres.";

inline bool isLongEnough(std::string_view justification) {
    return length(trim(justification)) >= shortestJustification;
}

}  // namespace orvak::senders
