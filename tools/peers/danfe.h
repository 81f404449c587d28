#pragma once

#include <string>
#include <string_view>

namespace orvak::peers {

/// A PDF, marked "SEM VALOR FISCAL", of the note or the event in `xml`, or of both. Throws if it holds neither.
std::string drawDanfe(std::string_view xml);

}  // namespace orvak::peers
