#pragma once

#include <string>
#include <string_view>

#include "platform/base/date.h"

// The events that follow an authorised MDF-e: its cancellation and its closing at the end of the trip.
namespace orvak::transport {

enum class ManifestEventKind { cancellation, closing };

struct ManifestEvent {
    ManifestEventKind kind = ManifestEventKind::cancellation;
    std::string key;
    std::string protocol;  ///< The MDF-e's authorisation.
    DateTime at;
    std::string tpamb;
    std::string cnpj;
    std::string stateCode;  ///< Of the authority.
    std::string town;       ///< Where the trip is closed: the company's own town.
};

/// "110111" or "110112".
std::string_view typeOf(ManifestEventKind kind);

/// The event, unsigned, as UniNFe takes it.
std::string buildManifestEvent(const ManifestEvent& event);

}  // namespace orvak::transport
