#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"

// The copy of a stored purchase entry into the data folder of another company, named by `config.trq`: its header,
// lines, payables, supplier and products, as they stand. The source keeps the entry, and no balance is raised.
namespace orvak::stock {

/// What one note brings along.
struct NoteCopy {
    tables::Row header;
    std::optional<tables::Row> supplier;
    std::vector<tables::Row> lines;
    /// Each product of the lines once, those that exist.
    std::vector<tables::Row> products;
    /// All of them, instalments 10 to 12 too, held against other stations until the copy is done.
    std::vector<tables::LockedRow> payables;
};

/// Gathers the note of that number and supplier. Refuses a note of raw materials, and one with a payable that another
/// station holds, naming it.
Result<NoteCopy> gatherNote(const common::Station& station, const std::string& number, const std::string& supplier);

/// Appends the copy to the tables of the destination folder; the supplier and the products only where it lacks them.
/// Refuses a note that is there already, and writes nothing then. The header is written last: a copy that a crash cut
/// short before it is finished, whole and once, by copying the note again.
Result<void> copyNote(const common::Station& station, const NoteCopy& note, const os::Path& destination);

/// `transnota`: "Transferencia de nota fiscal de entrada".
void showNoteTransfer(common::Station& station);

}  // namespace orvak::stock
