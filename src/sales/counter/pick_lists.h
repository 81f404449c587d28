#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::counter {

/// `tbmpag`: the code of a payment modality, or nothing after Esc.
std::optional<std::string> pickModalityCode(common::Station& station);

/// The row of `tbpag`, or nothing after telling the user that there is none.
std::optional<tables::Row> findPaymentType(common::Station& station, std::string_view code);

}  // namespace orvak::counter
