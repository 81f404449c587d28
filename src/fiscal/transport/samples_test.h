#pragma once

#include <string>

#include "fiscal/documents/access_key.h"
#include "fiscal/transport/consignment.h"
#include "fiscal/transport/manifest.h"

// Documents of a small carrier of Vitória, for the tests of the transport documents.
namespace orvak::transport {

/// The key of an authorised document that another firm of the state issued in December 2026.
std::string carriedKey(std::int64_t number, documents::Model model = documents::Model::nfe);

/// MDF-e number 7, issued at 14:03:09 on the 28th of December 2026, carrying one NF-e to Cachoeiro de Itapemirim.
Manifest sampleManifest();

/// CT-e number 123 under the Simples Nacional, issued at 09:15:00 on the 28th of December 2026: two notes that a firm
/// of Vitória sends to a shop of Cariacica.
Consignment sampleConsignment();

/// A firm's data as the supplier and customer tables hold it, in Vitória unless `town` says otherwise.
Party sampleParty(const std::string& name, const std::string& taxNumber, const std::string& town = "3205309");

/// A file of `tests/expected`, its lines ended by CR LF; its last line keeps whatever end it has.
std::string expectedDocument(const std::string& name);

}  // namespace orvak::transport
