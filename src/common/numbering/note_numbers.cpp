/*
 * Gives a sale's header and its lines the same note numbers as one change across two tables. The
 * lines are locked under a header that is already held, the caller changes the header, and `write`
 * copies its numbers to the lines. A journal is written before the first row and removed after the
 * last, so a start that finds one can settle an interrupted numbering.
 */
#include "common/numbering/note_numbers.h"

#include <array>

#include "common/stock/posting_journal.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/tables/table.h"

namespace orvak::common {
namespace {

namespace notasaid = data::notasaid;
namespace saida = data::saida;

constexpr std::string_view journalName = "note-numbers.journal";

os::Path journalOf(const Station& station) {
    return station.folders().company / std::string{journalName};
}

// Compares every field, not just the note numbers, so that other changes a caller made to a row
// are written too.
bool differs(const tables::Row& before, const tables::Row& after) {
    for (const tables::FieldSpec& field : before.layout().fields()) {
        if (before.value(field.name).text() != after.value(field.name).text()) return true;
    }
    return false;
}

}  // namespace

void carryNoteNumbers(tables::Row& line, std::string_view nfFiscal, std::string_view nnfce) {
    // A line left as it was costs no write.
    if (line[saida::nf_fiscal] != nfFiscal) line.set(saida::nf_fiscal, nfFiscal);
    if (line[saida::nnfce] != nnfce) line.set(saida::nnfce, nnfce);
}

void carryNoteNumbers(tables::Row& line, const tables::Row& header) {
    carryNoteNumbers(line, header[notasaid::nf_fiscal], header[notasaid::nnfce]);
}

// Members are initialised in the order the class declares them, so each copy of the old rows is
// taken before its source is moved from. Declaring `header_` before `before_` would break this.
NoteNumbering::NoteNumbering(const Station& station, tables::LockedRow header, std::vector<tables::LockedRow> lines)
    : station_{&station},
      before_{header},
      header_{std::move(header)},
      linesBefore_{lines.begin(), lines.end()},
      lines_{std::move(lines)} {}

Result<NoteNumbering> NoteNumbering::hold(const Station& station, tables::LockedRow header) {
    tables::Table items = station.open(saida::table);
    auto lines = items.lockAll(items.matching(saida::byNota, {header[notasaid::nota]}));
    if (!lines) return lines.error();
    return NoteNumbering{station, std::move(header), std::move(*lines)};
}

void NoteNumbering::write() {
    PostingJournal journal;
    std::vector<tables::LockedRow*> changed;
    for (std::size_t at = 0; at < lines_.size(); ++at) {
        tables::LockedRow& line = lines_[at];
        carryNoteNumbers(line, header_);
        // An unchanged line is neither noted in the journal nor written.
        if (!differs(linesBefore_[at], line)) continue;
        journal.change(saida::table, linesBefore_[at], line);
        changed.push_back(&line);
    }
    // The last write noted makes the numbering stand, so it must be one that changes something.
    const bool headerChanged = differs(before_, header_);
    if (headerChanged) journal.change(notasaid::table, before_, header_);
    // A header alone is a single write, which needs no journal.
    if (changed.empty()) {
        if (headerChanged) header_.commit();
        before_ = header_;
        return;
    }

    const os::Path journalFile = journalOf(*station_);
    // The journal must be complete before the first commit, or a crash between two rows could not
    // be settled.
    journal.write(*station_, journalFile);
    for (tables::LockedRow* line : changed) line->commit();
    if (headerChanged) header_.commit();
    station_->files().remove(journalFile);
    // The rows just written become the state that another `write` on this object compares with.
    before_ = header_;
    linesBefore_.assign(lines_.begin(), lines_.end());
}

Result<void> renumberNote(const Station& station, const tables::Row& header,
                          const std::function<void(tables::Row&)>& change) {
    auto locked = station.open(notasaid::table).lock(header);
    if (!locked) return locked.error();
    auto numbering = NoteNumbering::hold(station, std::move(*locked));
    if (!numbering) return numbering.error();
    change(numbering->header());
    numbering->write();
    return {};
}

void recoverNoteNumbering(Station& station) {
    // The only tables that a numbering's journal may name.
    constexpr std::array ownTables{&saida::table, &notasaid::table};
    PostingJournal::settle(station, journalOf(station), ownTables);
}

}  // namespace orvak::common
