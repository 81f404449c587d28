#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/archive/zip.h"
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

/// The ways in which a table comes damaged in an archive: its row length, a field of a type that no table has, its
/// rows cut short, or nothing at all.
inline std::string damagedTable(std::string table, int how) {
    constexpr std::size_t rowLengthAt = 10;
    constexpr std::size_t firstFieldTypeAt = 32 + 11;
    if (how == 0) table[rowLengthAt] = table[rowLengthAt + 1] = '\xFF';
    if (how == 1) table[firstFieldTypeAt] = '8';
    if (how == 2) table.resize(table.size() - 3);
    if (how == 3) table.clear();
    return table;
}
inline constexpr int tableDamages = 4;

/// The table with the field `from` named `to`, of the same length.
inline std::string renamedField(std::string table, const std::string& from, const std::string& to) {
    constexpr std::size_t firstField = 32;
    constexpr std::size_t fieldSize = 32;
    for (std::size_t at = firstField; at + fieldSize <= table.size() && table[at] != '\r'; at += fieldSize) {
        if (table.compare(at, from.size() + 1, from + '\0') == 0) table.replace(at, to.size(), to);
    }
    return table;
}

/// Packs the archive again with one member changed so.
inline void changeMember(const os::FileSystem& files, const os::Path& archive, const std::string& member,
                         const std::function<std::string(std::string)>& change) {
    const os::Path folder = files.home() / "repacked";
    std::vector<os::Path> contents = archive::unpack(files, archive, folder).value();
    files.write(folder / member, change(files.read(folder / member)));
    archive::pack(files, archive, contents).orThrow();
    files.removeFolder(folder, folder.parent());
}

inline void damageMember(const os::FileSystem& files, const os::Path& archive, const std::string& member, int how) {
    changeMember(files, archive, member, [how](std::string table) { return damagedTable(std::move(table), how); });
}

}  // namespace orvak::exchange
