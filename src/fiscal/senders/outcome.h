#pragma once

#include <functional>
#include <string_view>

namespace orvak::common {
class Station;
}

namespace orvak::senders {

/// How a dealing with the tax authority ended. The operator has been told already.
enum class Outcome {
    done,         ///< Authorised with its protocol stored; an event or a voiding registered.
    contingency,  ///< Issued offline and marked "CONT", to be authorised later.
    rejected,     ///< The authority said no.
    abandoned,    ///< The operator left with Esc. What was handed over may still be carried out.
    failed,       ///< The outside program reported an error, or its answer settles nothing.
    notSent,      ///< A check or the builder refused, or the integration type has no such service.
};

/// Shows progress on the calling screen; an empty text clears it. May be left out.
using StatusLine = std::function<void(std::string_view text)>;

}  // namespace orvak::senders
