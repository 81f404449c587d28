#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The two primitives from which stored passwords are made. Both give plain letters, digits, "-" and "_", six bits a
// character, so that the results fit narrow text fields.
namespace orvak {

/// Unpredictable characters, for a salt or a name that must not collide.
[[nodiscard]] std::string randomToken(std::size_t characters);

/// The first `characters` (at most 43) of the Argon2id digest of a password under a salt of any length.
/// It takes some tens of milliseconds on purpose.
[[nodiscard]] std::string passwordDigest(std::string_view password, std::string_view salt, std::size_t characters);

/// Compares in a time that does not tell where the two differ.
[[nodiscard]] bool sameSecret(std::string_view one, std::string_view other);

}  // namespace orvak
