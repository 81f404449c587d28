#include "common/station/computer.h"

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

}  // namespace orvak::common
