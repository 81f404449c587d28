#pragma once

#include <type_traits>

#include "platform/base/result.h"

namespace orvak {

/// Runs a step whose failure is expected here, and answers the Error that it throws.
template <typename Step>
Result<std::invoke_result_t<Step>> attempt(Step step) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Step>>) {
            step();
            return {};
        } else {
            return step();
        }
    } catch (const Error& error) {
        return error;
    }
}

}  // namespace orvak
