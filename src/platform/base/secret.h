#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Short secrets that the program must hand on, such as a server's password, kept where others can read the file: not
// in the clear, and recoverable only with the key. The sealed text has letters, digits, "-" and "_" alone.
namespace orvak {

/// How long the sealed text of a secret of that many bytes is.
[[nodiscard]] std::size_t sealedLength(std::size_t secretBytes);

/// A new sealing each time, under a key of any length.
[[nodiscard]] std::string sealSecret(std::string_view secret, std::string_view key);
/// Nothing when the text is not sealed, or not under this key.
[[nodiscard]] std::optional<std::string> openSecret(std::string_view sealed, std::string_view key);

}  // namespace orvak
