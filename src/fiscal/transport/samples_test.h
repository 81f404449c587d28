#pragma once

#include <string>

#include "fiscal/documents/access_key.h"
#include "fiscal/transport/manifest.h"

// Documents of a small carrier of Vitória, for the tests of the transport documents.
namespace orvak::transport {

/// The key of an authorised document that another firm of the state issued in December 2026.
std::string carriedKey(std::int64_t number, documents::Model model = documents::Model::nfe);

/// MDF-e number 7, issued at 14:03:09 on the 28th of December 2026, carrying one NF-e to Cachoeiro de Itapemirim.
Manifest sampleManifest();

/// A file of `tests/expected`, its lines ended by CR LF.
std::string expectedDocument(const std::string& name);

}  // namespace orvak::transport
