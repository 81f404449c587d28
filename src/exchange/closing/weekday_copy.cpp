#include "exchange/closing/weekday_copy.h"

#include <algorithm>
#include <iterator>

#include "platform/base/format.h"

namespace orvak::exchange {
namespace {

os::Path weekdayFolder(const os::Path& data, int weekday) {
    return data / format("fecha{:02}", weekday);
}

/// Where the new copy is built.
os::Path builtAside(const os::Path& folder) {
    return folder.text() + ".new";
}

/// Where last week's copy waits until the closing stands. Empty when there was none.
os::Path keptAside(const os::Path& folder) {
    return folder.text() + ".old";
}

bool isEmptyFolder(const os::FileSystem& files, const os::Path& folder) {
    return files.list(folder / "*").empty() && files.listFolders(folder / "*").empty();
}

/// Answers whether it found anything to settle.
bool settleOne(const os::FileSystem& files, const os::Path& folder, bool closingStands) {
    const os::Path aside = builtAside(folder);
    const os::Path lastWeeks = keptAside(folder);
    const bool built = files.isFolder(aside);
    const bool kept = files.isFolder(lastWeeks);
    const os::Path data = folder.parent();
    // The copy being built goes first: on a full disk that is the room that the rest may need.
    if (built) files.removeFolder(aside, data);
    if (!kept) return built;
    if (!closingStands) files.removeFolder(folder, data);
    if (closingStands || isEmptyFolder(files, lastWeeks)) {
        files.removeFolder(lastWeeks, data);
    } else {
        files.rename(lastWeeks, folder);
    }
    return true;
}

}  // namespace

WeekdayCopy::WeekdayCopy(const os::FileSystem& files, const os::Path& dataFolder, Date day)
    : files_{files}, data_{dataFolder}, folder_{folderOf(dataFolder, day)} {}

os::Path WeekdayCopy::folderOf(const os::Path& dataFolder, Date day) {
    return weekdayFolder(dataFolder, static_cast<int>(day.weekday()));
}

WeekdayCopy::~WeekdayCopy() {
    if (swapped_) return;
    try {
        files_.removeFolder(builtAside(folder_), data_);
    } catch (...) {
        // The failure that stopped the closing is the one to report; the next start clears the copy away.
    }
}

std::vector<os::Path> WeekdayCopy::build() {
    const os::Path aside = builtAside(folder_);
    files_.removeFolder(aside, data_);
    files_.makeFolder(aside);
    std::vector<os::Path> leftOut;
    for (const char* pattern : {"*.dbf", "*.fpt"}) {
        os::FolderWalk walked = files_.walk(data_ / pattern);
        // A name means one file: which of two that differ only in case is the table, the names do not tell.
        if (!walked.twins.empty()) throw os::twinsRefusal(walked.twins.front());
        for (const os::Path& file : walked.files) files_.copy(file, aside / file.name());
        std::ranges::move(walked.passedOver, std::back_inserter(leftOut));
    }
    return leftOut;
}

void WeekdayCopy::swapIn() {
    const os::Path lastWeeks = keptAside(folder_);
    if (files_.isFolder(folder_)) {
        files_.rename(folder_, lastWeeks);
    } else {
        // An empty folder tells a put-back that there was no copy to give back.
        files_.makeFolder(lastWeeks);
    }
    files_.rename(builtAside(folder_), folder_);
    swapped_ = true;
    files_.syncFolder(data_);
}

void WeekdayCopy::dropLastWeeks() noexcept {
    try {
        files_.removeFolder(keptAside(folder_), data_);
    } catch (...) {
        // Only room is lost until the next start.
    }
}

void WeekdayCopy::settle(const os::FileSystem& files, const os::Path& dataFolder, bool closingStands) {
    bool settled = false;
    for (int weekday = static_cast<int>(Weekday::sunday); weekday <= static_cast<int>(Weekday::saturday); ++weekday) {
        settled = settleOne(files, weekdayFolder(dataFolder, weekday), closingStands) || settled;
    }
    if (settled) files.syncFolder(dataFolder);
}

}  // namespace orvak::exchange
