#pragma once

#include <string>
#include <string_view>

namespace orvak {

/// The SHA-1 digest (FIPS 180-1) of the bytes, as 40 upper-case hexadecimal digits. It is for checking what others
/// digest this way, never for keeping a secret.
[[nodiscard]] std::string sha1(std::string_view bytes);

}  // namespace orvak
