#include "common/station/computer.h"

#include <algorithm>
#include <iterator>

#include "data/tables/catalogue.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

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

namespace {

/// Of files whose names differ only in case, the one that the program opens as one of its tables or memos: the one
/// spelt as the program names it. Nothing where none is.
std::optional<os::Path> openedByProgram(const Station& station, std::span<const os::Path> twins) {
    for (const tables::TableDef* table : data::allTables()) {
        const tables::TableFile file = station.file(*table);
        for (const os::Path& twin : twins) {
            if (twin.parent() != file.path().parent()) continue;
            if (twin.name() == file.path().name() || twin.name() == file.memoPath().name()) return twin;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<os::Path> filesToCopy(const Station& station, os::FolderWalk walked) {
    tellLeftOut(station, walked.passedOver);
    std::vector<os::Path> taken = std::move(walked.files);
    for (const std::vector<os::Path>& twins : walked.twins) {
        const std::optional<os::Path> opened = openedByProgram(station, twins);
        if (!opened) throw os::twinsRefusal(twins);
        taken.push_back(*opened);
        for (const os::Path& twin : twins) {
            if (twin.name() == opened->name()) continue;
            station.tell(format("{} tem o nome de {}, a não ser por maiúsculas e minúsculas, e ficou fora da cópia.",
                                twin.text(), opened->text()),
                         "Atenção");
        }
    }
    // In the walk's order, by name without regard to case.
    std::ranges::stable_sort(
        taken, [](const os::Path& one, const os::Path& other) { return upper(one.name()) < upper(other.name()); });
    return taken;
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
