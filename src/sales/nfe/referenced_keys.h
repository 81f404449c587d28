#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::nfe {

/// A key has its 44 characters or none. Refuses the others with a message.
[[nodiscard]] bool acceptsKey(const common::Station& station, std::string_view key);

/// `chave`: shows the key that a note refers to, and lets the operator list `others` under it.
void editReferencedKeys(common::Station& station, const std::string& first, std::vector<std::string>& others);

}  // namespace orvak::nfe
