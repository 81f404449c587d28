/*
 * Hands the file to a short Python script and collects what it prints; the result is empty if the
 * pipe cannot be opened.
 */
#include "support/basics/spreadsheet.h"

#include <cstdio>

namespace orvak::support {

std::string readSpreadsheet(const std::string& nativePath) {
    // The path travels as an argument, not inside the script, so Python interprets nothing in it.
    const std::string command =
        "/usr/bin/python3 -c \"import sys, xlrd\n"
        "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
        "for row in range(sheet.nrows):\n"
        "    print('|'.join(str(sheet.cell_value(row, col)) for col in range(sheet.ncols)))\n"
        "\" '" +
        nativePath + "'";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");  // NOLINT(bugprone-command-processor): our own command line
    if (!pipe) return output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
    return output;
}

}  // namespace orvak::support
