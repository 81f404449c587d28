#pragma once

#include <string>
#include <vector>

#include "data/table_folders.h"

// Earlier versions of the program upgraded a table by copying its rows to a side copy beside it, making the table anew
// and appending the copy back. One that was cut short in between left the rows only in the side copy, where the next
// start found them no more. These are taken back.
namespace orvak::data {

/// What the user is told of the side copies that did not come back whole, each naming the copy and where it is kept.
using SideCopyNotices = std::vector<std::string>;

/// Takes the rows of every side copy of the station's tables into its table and removes the copy; a terminal leaves
/// the network folder to the server. The table is built anew aside with its own rows and the copy's, so that a crash
/// leaves either the old table and the copy or the new table; a journal beside it says which, so that the next start
/// neither loses the copy nor takes it twice. Each value is read and stored as the table's field takes it, and a row
/// of a value that does not fit, is no value of its field or whose memo is lost stays out. A copy that is no plain
/// table file of its folder (a link, another name of a file, a pipe), is not of its table's fields (one of another
/// type, or a name that no field can bear) or is damaged brings no row; it, and one with rows left out, is then renamed
/// `<name>~recusada` with its memo, which no start and no job that walks the folder takes, and told. One
/// whose table is in use is left where it is, for the next start.
SideCopyNotices takeBackSideCopies(const TableFolders& folders);

/// Throws `os::SpoiltJournal`, changing nothing, when the journal of a side copy being taken back is not whole or names
/// another file: the copy and its table are left to support.
void checkSideCopyJournals(const TableFolders& folders);

/// As `takeBackSideCopies`, for the side copy of one table, if it has one.
void takeBackSideCopy(const TableFolders& folders, const tables::TableDef& table, SideCopyNotices& notices);

}  // namespace orvak::data
