#pragma once

#include <string>

namespace orvak::support {

/// The first sheet of an Excel file as python3-xlrd reads it: a line for each row, its cells joined by "|".
std::string readSpreadsheet(const std::string& nativePath);

}  // namespace orvak::support
