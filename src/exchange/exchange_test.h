#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/format.h"
#include "platform/os/file_system.h"

namespace orvak::exchange {

/// What python3-dbfread prints of a table file: its level, and per row the named fields joined by '|'.
inline std::string readByDbfread(const os::FileSystem& files, const os::Path& table, const std::string& fields) {
    const os::Path script = files.home() / "read_table.py";
    files.write(script, format(R"(
import dbfread
table = dbfread.DBF('{}', char_decode_errors='strict')
print(hex(table.header.dbversion))
for row in table:
    print('|'.join(str(row[name]) for name in '{}'.split(',')))
)",
                               files.nativePath(table), fields));
    const os::Path out = files.home() / "read_table.out";
    const std::string command =
        format("/usr/bin/python3 -X utf8 '{}' > '{}' 2>&1", files.nativePath(script), files.nativePath(out));
    EXPECT_EQ(std::system(command.c_str()), 0)  // NOLINT(bugprone-command-processor): the test's own command line
        << files.read(out);
    return files.read(out);
}

/// Unpacks an archive with python3's own zip reader, as another program would.
inline void unzipByPython(const os::FileSystem& files, const os::Path& archive, const os::Path& folder) {
    files.makeFolder(folder);
    const std::string command = format(
        "/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' '{}' '{}'",
        files.nativePath(archive), files.nativePath(folder));
    EXPECT_EQ(std::system(command.c_str()), 0);  // NOLINT(bugprone-command-processor): the test's own command line
}

}  // namespace orvak::exchange
