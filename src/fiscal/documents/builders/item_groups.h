#pragma once

#include <vector>

#include "fiscal/documents/builders/lines.h"
#include "platform/xml/element.h"

namespace orvak::documents {

inline constexpr std::string_view noBarCode = "SEM GTIN";

/// An empty `det`.
xml::Element itemElement(int number);

/// Adds one `det` for each line to `infNFe`, numbered from 1.
void addItemGroups(xml::Element& infNFe, const Note& note, const std::vector<Line>& lines, const AccessKey& key,
                   Dialect dialect);

}  // namespace orvak::documents
