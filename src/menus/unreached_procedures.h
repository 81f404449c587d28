#pragma once

#include "maintenance/console/procedures.h"

namespace orvak::menus {

/// The jobs and screens of the documents, their senders, the reports and the shared library that no screen starts, as
/// the support console runs them by name.
maintenance::Procedures unreachedProcedures();

}  // namespace orvak::menus
