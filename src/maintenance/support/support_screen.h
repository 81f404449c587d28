#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// `senhasup`, `suporte`: asks for one of the installation's access codes and shows the technician's tools.
/// The program ends if the command console is used.
void openSupport(common::Station& station);

}  // namespace orvak::maintenance
