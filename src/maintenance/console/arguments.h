#pragma once

#include <optional>

#include "maintenance/console/procedures.h"

namespace orvak::maintenance {

/// `argumentos`: asks for the procedure's arguments on one screen. Nothing when the technician leaves it by Esc.
std::optional<Answers> askArguments(common::Station& station, const Procedure& procedure);

}  // namespace orvak::maintenance
