#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::counter {

/// `tbmpag`: the code of a payment modality, or nothing after Esc.
std::optional<std::string> pickModalityCode(common::Station& station);

}  // namespace orvak::counter
