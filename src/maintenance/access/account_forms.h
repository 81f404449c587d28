#pragma once

#include "common/station/station.h"

// Each form adds one person or changes one, and closes. Whoever opens them has asked for a supervisor.
namespace orvak::maintenance {

/// `crsenha`: the first user of a company. False when none was stored.
[[nodiscard]] bool createFirstUser(common::Station& station);

/// `crsenha1`: the users, who log in.
void editUsers(common::Station& station);

/// `crsger`: the supervisors.
void editSupervisors(common::Station& station);

}  // namespace orvak::maintenance
