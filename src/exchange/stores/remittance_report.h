#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::exchange {

/// `relsloj`: the lines of a remittance, or of `entra` before one is packed (shown as "a enviar"), in a preview from
/// which the user prints them.
void previewRemittance(const common::Station& station, const std::string& title, const std::vector<tables::Row>& lines);

}  // namespace orvak::exchange
