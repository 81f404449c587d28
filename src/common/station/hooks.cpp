#include "common/station/hooks.h"

#include "common/station/station.h"

namespace orvak::common {

Hooks::Hooks(const Station& station) {
    mailErrorReport = [](const std::string&) {};
    showCustomerPhoto = [&station](const std::string&) { notAvailable(station, "Foto do cliente"); };
}

}  // namespace orvak::common
