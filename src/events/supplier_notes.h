#pragma once

#include <functional>
#include <string>

#include "common/station/station.h"

// The NF-e that suppliers issued to the company, as the distribution service hands them out.
namespace orvak::events {

struct Download {
    int recorded = 0;
    /// Notes of which the service has only a summary so far. The next download asks for them again.
    int awaited = 0;
};

/// Fetches the documents after the stored position (`nsuinit`), showing each answer, and files and logs every whole
/// note. `onNote` is told each key. The position never passes a note that is still awaited.
///
/// When the component fails half way, the answer stays pending and the next call works on it without a new query.
Result<Download> downloadSupplierNotes(common::Station& station, const std::function<void(const std::string&)>& onNote);

/// Draws the DANFE of a row of the download log into the suppliers' archive of the note's month, and answers the file.
Result<os::Path> exportSupplierDanfe(common::Station& station, const tables::Row& logged);

}  // namespace orvak::events
