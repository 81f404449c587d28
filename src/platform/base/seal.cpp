/*
 * Sealing ends the body's last line and appends a mark computed from the result; unsealing splits
 * off the last line, recomputes the mark from what precedes it and compares the two.
 */
#include "platform/base/seal.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/sha1.h"

namespace orvak {
namespace {

/// Begins the last line: `#FIM <lines> <SHA-1 of the body>`.
constexpr std::string_view markPrefix = "#FIM ";

std::string markOf(std::string_view body) {
    const auto lines = std::ranges::count(body, '\n');
    return format("{}{} {}\n", markPrefix, lines, sha1(body));
}

}  // namespace

std::string sealed(std::string_view body) {
    std::string text{body};
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text + markOf(text);
}

std::optional<std::string> unsealed(std::string_view text) {
    if (!text.ends_with('\n')) return std::nullopt;
    // Skips the text's own final line end. For a lone "\n" the start wraps to npos, and the empty
    // remainder matches no mark.
    const std::size_t lastLine = text.rfind('\n', text.size() - 2);
    const std::size_t bodyEnd = lastLine == std::string_view::npos ? 0 : lastLine + 1;
    const std::string_view body = text.substr(0, bodyEnd);
    if (text.substr(bodyEnd) != markOf(body)) return std::nullopt;
    return std::string{body};
}

}  // namespace orvak
