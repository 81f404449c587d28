#pragma once

#include <vector>

#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/loading.h"
#include "platform/os/path.h"

namespace orvak::documents {

/// Writes the draft's document into each of the files, and nothing else.
Result<void> writeDraftFiles(const common::Station& station, const Draft& draft, const std::vector<os::Path>& files);

/// Writes the draft's document into each of the files, then brings the sale's rows into agreement with it.
/// The rows are locked first and written last: when one is held, or a file fails, the tables stay as they were.
Result<void> storeDraft(const common::Station& station, tables::LockedRow& header, const StoredNote& stored,
                        const Draft& draft, const std::vector<os::Path>& files);

}  // namespace orvak::documents
