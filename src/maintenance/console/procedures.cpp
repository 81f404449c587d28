/*
 * Runs a procedure through whichever of its two function forms it was built with, and sorts
 * failures by their error number.
 */
#include "maintenance/console/procedures.h"

namespace orvak::maintenance {

// A number not listed here counts as an error of the console's own.
bool isExpectedRefusal(const Error& failure) {
    switch (failure.number()) {
        case ErrorNumber::refused:
        case ErrorNumber::rowInUse:
        case ErrorNumber::cancelled:
            return true;
        default:
            return false;
    }
}

bool isLeftToTheErrorHandler(const Error& failure) {
    return failure.number() == ErrorNumber::componentFailed;
}

std::string Procedure::run(common::Station& station, const Answers& answers) const {
    // The plain form takes no answers and prints nothing.
    if (const auto* plain = std::get_if<Plain>(&run_)) {
        (*plain)(station);
        return {};
    }
    return std::get<Asking>(run_)(station, answers);
}

}  // namespace orvak::maintenance
