#include "maintenance/console/procedures.h"

namespace orvak::maintenance {

std::string Procedure::run(common::Station& station, const Answers& answers) const {
    if (const auto* plain = std::get_if<Plain>(&run_)) {
        (*plain)(station);
        return {};
    }
    return std::get<Asking>(run_)(station, answers);
}

}  // namespace orvak::maintenance
