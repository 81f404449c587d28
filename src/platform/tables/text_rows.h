#pragma once

#include <string>
#include <string_view>

#include "platform/tables/table.h"

// Rows as plain text, one a line. Fields go by position and memo fields are left out. Dates are written 20240131,
// numbers with a decimal point, logicals T or F. The text is UTF-8: convert it where it meets a file.
namespace orvak::tables {

/// How the fields of a line are told apart.
struct Delimiters {
    char separator = ',';
    char quote = '"';  ///< Around text, and doubled inside it; 0 for none.
};

/// Every field at its full width. Lines end in CR LF.
std::string toFixedWidth(const Rows& rows);
std::string toDelimited(const Rows& rows, Delimiters delimiters = {});

/// Appends a row for each line. A short line leaves the last fields blank, and the excess of a long one is dropped.
void appendFixedWidth(Table& table, std::string_view text);
void appendDelimited(Table& table, std::string_view text, Delimiters delimiters = {});

}  // namespace orvak::tables
