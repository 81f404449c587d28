#pragma once

#include <vector>

#include "platform/base/date.h"
#include "platform/os/file_system.h"

namespace orvak::exchange {

/// `fecha01` (Sunday) to `fecha07` of the data folder: the closing's copy of every table and memo file, which replaces
/// the copy of the same weekday a week earlier.
///
/// The copy is built in a folder beside the weekday folder and takes its place only when whole, as the closing stands,
/// so that a closing that stops keeps last week's copy as it was and gives back the room that the new one took. What a
/// copy leaves aside is removed on each way out, and what a crash left aside by `settle`.
class WeekdayCopy {
public:
    /// Builds nothing yet. `files` must outlive it.
    WeekdayCopy(const os::FileSystem& files, const os::Path& dataFolder, Date day);
    WeekdayCopy(const WeekdayCopy&) = delete;
    WeekdayCopy& operator=(const WeekdayCopy&) = delete;
    /// A copy never swapped in goes.
    ~WeekdayCopy();

    /// The weekday folder of the day, which its copy replaces.
    static os::Path folderOf(const os::Path& dataFolder, Date day);

    /// Copies every table and memo file of the data folder aside.
    /// Returns the files that it left out, which are no plain files of the data folder.
    [[nodiscard]] std::vector<os::Path> build();
    /// Puts the copy in the weekday folder's place, keeping last week's beside it until `dropLastWeeks`; until then
    /// `settle` can give it back.
    void swapIn();
    /// Last week's copy goes, once the closing stands. A failure here leaves it to the next `settle`.
    void dropLastWeeks() noexcept;

    /// For the put-back, and at each start: what a closing cut short left of its copies in the data folder. While the
    /// closing does not stand, last week's copy comes back in place of one swapped in; either way no copy built or
    /// kept aside stays.
    static void settle(const os::FileSystem& files, const os::Path& dataFolder, bool closingStands);

private:
    const os::FileSystem& files_;
    os::Path data_;
    os::Path folder_;
    bool swapped_ = false;
};

}  // namespace orvak::exchange
