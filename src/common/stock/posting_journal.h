#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/path.h"
#include "platform/tables/definition.h"
#include "platform/tables/row.h"

// What a posting of several tables is about to write, kept before its first write so that a crash half-way can be
// taken back. The table files have no journal of their own; a purchase posting touches five tables, and a sale line
// its product, its lot and itself.
//
// The last write noted is the one that makes the posting whole: once it is in the table the posting stands, and
// until then every other write is undone. Appended rows are found again by their fields, changed rows are put back
// field by field (a number that moved since by another hand keeps that movement), removed rows are recalled.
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

    std::string text() const;

    /// Finishes or takes back the posting that the text describes.
    static void settle(Station& station, std::string_view text);
    /// At the next start of the job: settles the posting that the journal left by a crash describes, and removes the
    /// journal, with any that the crash left half written aside, which no posting had begun from.
    static void settleFile(Station& station, const os::Path& journal);

private:
    std::vector<std::string> entries_;
};

}  // namespace orvak::common
