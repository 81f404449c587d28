#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// `KVRmenu`, or `KVRloja` where the system is of kind "V": picks a user and edits his permissions in place. They
/// reach him at his next login. Whoever opens it has asked for a supervisor.
void editPermissions(common::Station& station);

}  // namespace orvak::maintenance
