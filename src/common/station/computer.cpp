#include "common/station/computer.h"

#include <algorithm>
#include <iterator>

#include "platform/base/format.h"

namespace orvak::common {

std::string temporaryFileName(const Station& station) {
    const DateTime now = station.clock().now();
    return format("TMP{:5}", (now.hour * 60 + now.minute) * 60 + now.second);
}

Result<void> shutDownAndEnd(const Station& station, os::ShutDown how) {
    // Nothing needs flushing first: every write to a table is durable by the time it returns.
    if (const auto asked = station.shell().shutDown(how); !asked) return asked;
    station.endProgram();
}

void clearTableAttributes(const Station& station, const os::Path& folder) {
    // Through a link it would change the file that the link leads to.
    for (const os::Path& file : station.files().plainFiles(folder, {"*.DBF", "*.fpt"}))
        station.files().clearAttributes(file);
}

std::vector<os::Path> filesToCopy(const Station& station, os::FolderWalk walked) {
    tellLeftOut(station, walked.passedOver);
    return std::move(walked.files);
}

std::vector<os::Path> filesToCopy(const Station& station, const os::Path& folder,
                                  std::initializer_list<std::string_view> patterns) {
    std::vector<os::Path> found;
    for (const std::string_view pattern : patterns)
        std::ranges::move(filesToCopy(station, station.files().walk(folder / pattern)), std::back_inserter(found));
    return found;
}

void tellLeftOut(const Station& station, const std::vector<os::Path>& leftOut) {
    for (const os::Path& file : leftOut) {
        station.tell(leftOutOfCopy(file), "Atenção");
    }
}

std::string leftOutOfCopy(const os::Path& file) {
    return format("{} não é um arquivo comum desta pasta e ficou fora da cópia.", file.text());
}

}  // namespace orvak::common
