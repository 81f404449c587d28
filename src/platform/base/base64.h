#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvak {

/// Padded, on one line.
[[nodiscard]] std::string toBase64(std::string_view bytes);
/// Blanks and line ends are skipped. Nothing for a text that is not padded base64.
[[nodiscard]] std::optional<std::string> fromBase64(std::string_view text);

}  // namespace orvak
