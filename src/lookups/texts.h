#pragma once

// Texts that several lists share.
namespace orvak::lookups {

inline constexpr const char* searchHint = "Digite o Cliente a ser Proucurado";
inline constexpr const char* incrementalSearchHint =
    "Digite o Cliente a ser Proucurado - Proucura Incremental de Cliente";
inline constexpr const char* firmNameLabel = "Razão Social:";

}  // namespace orvak::lookups
