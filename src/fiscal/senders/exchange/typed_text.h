#pragma once

#include <string>
#include <string_view>

namespace orvak::senders {

/// Typed text as a peer may be given it: trimmed, with one blank for each line break or other control character.
std::string onOneLine(std::string_view text);

}  // namespace orvak::senders
