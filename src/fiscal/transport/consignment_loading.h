#pragma once

#include <string_view>

#include "fiscal/transport/consignment.h"

namespace orvak::common {
class Station;
}

namespace orvak::transport {

/// A supplier as a party of a CT-e; a missing one when there is no such code.
Party supplierParty(const common::Station& station, std::string_view codigo);
/// A customer as a party of a CT-e; a missing one when there is no such code.
Party customerParty(const common::Station& station, std::string_view codigo);

/// The CT-e of the control number as its first row and the registers hold it, numbered with `key` and issued `at`.
Consignment loadConsignment(const common::Station& station, std::string_view control, const documents::AccessKey& key,
                            const DateTime& at);

}  // namespace orvak::transport
