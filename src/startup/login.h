#pragma once

#include "common/station/station.h"

namespace orvak::startup {

/// `senha`: asks until a user's password is typed, and admits him to the station. False after Esc.
[[nodiscard]] bool askPassword(common::Station& station);

}  // namespace orvak::startup
