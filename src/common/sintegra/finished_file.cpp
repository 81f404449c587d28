/*
 * Pads or cuts each line of the period's file to the record length and replaces the file with the
 * result. A finished file comes out unchanged.
 */
#include "common/sintegra/finished_file.h"

#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak::common {

os::Path finishSintegraFile(const os::FileSystem& files, const os::Path& folder, Date first, Date last) {
    constexpr std::size_t recordLength = 126;
    const os::Path file = folder / format("SINT{:02}{:02}.TXT", first.month(), last.year() % 100);
    std::string records;
    // Decoded first, so that the width counts characters.
    for (const std::string& line : splitLines(fromWindows1252(files.read(file)))) {
        records += padRight(line, recordLength) + "\r\n";
    }
    files.replace(file, toWindows1252(records));
    return file;
}

}  // namespace orvak::common
