#pragma once

#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/error.h"
#include "platform/os/path.h"
#include "platform/tables/definition.h"
#include "platform/tables/row.h"

// What a posting of several tables is about to write, kept before its first write so that a crash half-way can be
// taken back. The table files have no journal of their own; a purchase posting touches five tables, and a sale line
// its product, its lot and itself.
//
// The last write noted is the one that makes the posting whole: once it is in the table the posting stands, and
// until then it is taken back whole. A balance never decides, since another station may move it to any value between
// the crash and the restart. Appended rows are found again by their fields, changed rows are put back field by field (a
// number that moved since by another hand keeps that movement, and any other field that another hand wrote since keeps
// their value), removed rows are recalled. Then, kept or taken back, each count that the posting touched is given what
// its rows give, under its row's lock, so that whatever another station moved since is kept and a row of another
// station that holds the same values as ours never matters: a balance what its movements come to
// (`movementBalanceOf`), a production order's line the pieces that its entry rows enter (`countEnteredPieces`).
//
// A put-back is itself cut short at times. It notes, before its first write, that it has begun and which appended rows
// it takes out, and after each step that the step is in: run again, it carries on from the step under way, so that it
// ends as one run whole and never takes back twice what it took back once.
//
// A changed or removed row is named by its record number and by the values of the fields that tell it from the others
// (the key of the table's first index), since a pack of the table in between gives rows new numbers.
//
// A write of another station between the crash and the restart can make a field's values look like a write done or not
// done. A job that notes each write as it reaches its table (`noteWritten`) is judged by those notes instead: a write
// noted is taken back by its own movement, whatever others did since, and one not yet begun is left alone. Only the
// write under way at the crash is still judged by its values.
//
// A journal is settled only when it is whole and each of its lines is a write of its own job: one of the job's tables,
// the very row that it wrote, still at its number, fields that the table has. Otherwise nothing of it is applied (see
// `journal_file.h`).
namespace orvak::common {

class Station;

class PostingJournal {
public:
    /// A row about to be appended.
    void append(const tables::TableDef& table, int recordCount, const tables::Row& row);
    /// A stored row about to be changed from `before` to `after`.
    void change(const tables::TableDef& table, const tables::Row& before, const tables::Row& after);
    /// A stored row about to be marked as deleted.
    void remove(const tables::TableDef& table, const tables::Row& row);

    /// Writes the journal whole before the posting's first write. A job that will `noteWritten` each write says so
    /// here with `noted`. Throws, writing nothing, the refusal of a table that may not be written now
    /// (`tables::TableFile::writeRefusal`), so that a posting is never refused half-way.
    void write(const Station& station, const os::Path& journal, bool noted = false) const;
    /// Notes that the posting's first `writes` writes, in the journal's order, have reached their tables.
    static void noteWritten(const Station& station, const os::Path& journal, int writes);
    /// Removes the journal and its notes once the posting is whole.
    static void finish(const Station& station, const os::Path& journal);

    /// Finishes or takes back the posting that the journal describes, if there is one, and removes the journal. Throws
    /// `os::SpoiltJournal`, changing nothing, when it is not whole or names a table outside `ownTables`, a row that
    /// the table does not hold or that another now stands in the place of, or a field that the table does not have, or
    /// when its notes are not whole or count more writes than it holds.
    static void settle(const Station& station, const os::Path& journal,
                       std::span<const tables::TableDef* const> ownTables);

    /// Runs `act`, a posting that writes through the journal at `journal`. Where a write of it fails after its journal
    /// was written, so that part of it may stand, the act's rows and locks are let go as it fails, and what it wrote
    /// is put back at once through the journal, as the next start would: the failure, under its own number, then says
    /// that nothing was written. A put-back that fails in turn is left to the next start.
    template <class Act>
    static std::invoke_result_t<Act> guarded(const Station& station, const os::Path& journal,
                                             std::span<const tables::TableDef* const> ownTables, Act act) {
        try {
            return act();
        } catch (const Error& error) {
            putBackAfter(station, journal, ownTables, error);
        }
    }

private:
    [[noreturn]] static void putBackAfter(const Station& station, const os::Path& journal,
                                          std::span<const tables::TableDef* const> ownTables, const Error& failure);

public:
private:
    void noteTable(const tables::TableDef& table);

    std::vector<std::string> entries_;
    std::vector<const tables::TableDef*> tables_;
};

}  // namespace orvak::common
