#pragma once

#include <string>
#include <vector>

#include "platform/tables/table.h"

namespace orvak::common {
class Station;
}

// The NF-e that a note refers to. Its header holds the first key; the station's table `chave` lists all of them.
namespace orvak::documents {

/// The header's own key, then the others that were listed with it. None when the header has none.
std::vector<std::string> referencedKeysOf(const common::Station& station, const tables::Row& header);

/// Lists the header's key and the `others` under its note, in `list`, which is `chave` in exclusive use.
/// The keys of other notes stay only for as long as those wait for their protocol.
void storeReferencedKeys(const common::Station& station, tables::Table& list, const tables::Row& header,
                         const std::vector<std::string>& others);

}  // namespace orvak::documents
