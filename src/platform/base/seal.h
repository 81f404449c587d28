#pragma once

#include <optional>
#include <string>
#include <string_view>

// A text that carries the mark of its own end: a last line with the count of the lines before it and a check of their
// bytes. A text cut at any byte or at any line, lengthened, or changed in a single byte no longer bears its mark, so a
// reader can tell a whole text from what a crash, a full disk or a careless hand left of one.
namespace orvak {

/// The text with its mark. A body that does not end its last line has the line ended first.
[[nodiscard]] std::string sealed(std::string_view body);

/// The body of a sealed text, or nothing when the mark is missing or does not match what stands before it.
[[nodiscard]] std::optional<std::string> unsealed(std::string_view text);

}  // namespace orvak
