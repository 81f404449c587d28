#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "platform/tables/locked_row.h"

// A sale's lines carry the numbers of its note as its header does: the NF-e number `nf_fiscal` and the NFC-e number
// `nnfce`. A note read back from its XML finds its sale's lines by them alone, so whatever numbers a header, or takes
// its number away, writes its lines with it.
namespace orvak::common {

/// Gives a line of `saida` the note numbers of its header.
void carryNoteNumbers(tables::Row& line, std::string_view nfFiscal, std::string_view nnfce);
void carryNoteNumbers(tables::Row& line, const tables::Row& header);

/// A header of `notasaid` held with the lines of its sale, while it is given its note numbers or loses them.
///
/// The header and the lines are one write of two tables: a journal keeps it whole, and the header, written last, is
/// what makes it stand. Until then a crash is taken back by `recoverNoteNumbering`.
class NoteNumbering {
public:
    /// Locks the lines of the header's sale. Fails, holding nothing more, when another station holds one.
    static Result<NoteNumbering> hold(const Station& station, tables::LockedRow header);

    /// The header, to be changed before `write`.
    tables::LockedRow& header() { return header_; }
    /// The sale's lines, which a caller may change too before `write`, as a print marks those it printed.
    std::vector<tables::LockedRow>& lines() { return lines_; }

    /// Writes the lines with the header's numbers and any other change, and then the header. The locks stay until
    /// this is gone.
    void write();

private:
    NoteNumbering(const Station& station, tables::LockedRow header, std::vector<tables::LockedRow> lines);

    const Station* station_;
    tables::Row before_;
    tables::LockedRow header_;
    std::vector<tables::Row> linesBefore_;
    std::vector<tables::LockedRow> lines_;
};

/// Locks the header and its sale's lines, lets `change` at the header, and writes both as `NoteNumbering` does.
/// Fails, writing nothing, when another station holds one of them.
Result<void> renumberNote(const Station& station, const tables::Row& header,
                          const std::function<void(tables::Row&)>& change);

/// Finishes or takes back the numbering of a sale that a crash cut short. Throws `os::SpoiltJournal`, changing
/// nothing, when its journal is not whole or not a numbering's.
void recoverNoteNumbering(Station& station);

}  // namespace orvak::common
