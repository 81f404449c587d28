#pragma once

#include <string_view>

#include "fiscal/transport/manifest.h"

namespace orvak::common {
class Station;
}

namespace orvak::transport {

/// The vehicle of that internal code; a blank one when there is none.
Vehicle loadVehicle(const common::Station& station, std::string_view cint);
/// The driver of that CPF; a blank one when there is none.
Driver loadDriver(const common::Station& station, std::string_view cpf);

/// The MDF-e of the control number as its rows and registers hold it, numbered with `key` and issued `at`.
Manifest loadManifest(const common::Station& station, std::string_view control, const documents::AccessKey& key,
                      const DateTime& at, const Trip& trip);

}  // namespace orvak::transport
