#pragma once

#include "data/table_folders.h"

// Earlier versions of the program upgraded a table by copying its rows to a side copy beside it, making the table anew
// and appending the copy back. One that was cut short in between left the rows only in the side copy, where the next
// start found them no more. These are taken back.
namespace orvak::data {

/// Takes the rows of every side copy of the server's tables into its table and removes the copy. The table is built
/// anew aside with its own rows and the copy's, so that a crash leaves either the old table and the copy or the new
/// table; a journal beside it says which, so that the next start neither loses the copy nor takes it twice. A copy
/// that is not of its table's fields, or is damaged, and one whose table is in use, is left where it is.
void takeBackSideCopies(const TableFolders& folders);

}  // namespace orvak::data
