#pragma once

#include "maintenance/console/procedures.h"

namespace orvak::menus {

/// What the support console's `DO` runs by name: the support tools, and every job that nothing else calls.
maintenance::Procedures consoleProcedures();

}  // namespace orvak::menus
