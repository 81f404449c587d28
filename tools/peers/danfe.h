#pragma once

#include <string>
#include <string_view>

namespace orvak::peers {

/// A PDF, marked "SEM VALOR FISCAL", of the note, CT-e or MDF-e or the event in `xml`, or of a document and its event.
/// Throws if it holds none.
std::string drawDanfe(std::string_view xml);

/// The key of the NF-e, CT-e or MDF-e that the XML is or names. Throws if it has none.
std::string documentKeyIn(std::string_view xml);

}  // namespace orvak::peers
