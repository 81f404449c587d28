#pragma once

#include "platform/base/result.h"

namespace orvak::common {
class Station;
}

namespace orvak::documents {

/// `acertasint`: makes the ICMS of each outgoing note in the work table `tipo50` agree with its items in `tipo54`, and
/// adds the withheld tax to the total of a substitution row whose note has other rows too.
Result<void> reconcileSintegraNotes(common::Station& station);

}  // namespace orvak::documents
