#pragma once

#include <string_view>

namespace orvak {

/// Whether `signature` is the Ed25519 signature of the bytes by the holder of `publicKey`. Both are given in base64;
/// one that is empty or malformed verifies nothing.
[[nodiscard]] bool isSignedBy(std::string_view bytes, std::string_view signature, std::string_view publicKey);

}  // namespace orvak
