#pragma once

#include <optional>
#include <string_view>

#include "platform/base/result.h"
#include "platform/xml/element.h"

namespace orvak::xml {

/// Reads a document from the bytes of a file or an answer, and gives its root.
///
/// Takes UTF-8 and UTF-16; bytes that are neither are read as Windows-1252, whatever they declare. Nothing outside
/// the bytes is ever fetched: a document type, like a cut, garbled or absurdly deep document, is a failure.
Result<Element> parse(std::string_view bytes);

/// The first element of that name exactly as it stands in `document`, tags included. A signed part must be carried
/// into another document this way, as writing it anew could break the signature.
std::optional<std::string_view> verbatim(std::string_view document, std::string_view name);

}  // namespace orvak::xml
