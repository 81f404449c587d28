/*
 * Checks which file contents outlast a simulated power failure. Each test writes a known state,
 * lets a child process work on the same files until it is killed at a chosen change, and then
 * reads in the parent what is left. The chosen numbers count the changes that the work makes, so
 * altering the work means counting again.
 */
#include <csignal>

#include <gtest/gtest.h>

#include "platform/os/file_system.h"
#include "support/basics/disk_faults.h"
#include "support/basics/temporary_root.h"

// The power failure that the soak cuts: what was synced stays, what was not is gone, and the last page may be torn.
namespace orvak::os {
namespace {

using support::DiskFault;

class PowerLoss : public testing::Test {
protected:
    /// Runs `work` in a child whose power fails before its `change`th change.
    void cutAt(std::size_t change, DiskFault fault, const std::function<void(FileSystem&)>& work) {
        // Only the files carry over from the child; its memory is lost to the parent. The fault is
        // set before the work starts. Work with too few changes reaches `exit(0)`, and the test
        // fails because no SIGKILL came.
        EXPECT_EXIT(
            {
                FileSystem hooked = files;
                const auto faults = support::DiskFaults::install(hooked);
                faults->strike(fault, change);
                work(hooked);
                std::exit(0);
            },
            testing::KilledBySignal(SIGKILL), "");
    }

    // Must stand before `files`, which is initialised from it.
    support::TemporaryRoot root;
    FileSystem& files = root.files();
};

TEST_F(PowerLoss, ForgetsWhatWasNotSyncedAndKeepsWhatWas) {
    files.write("kept", "old");
    files.write("forgotten", "old");
    // The cut comes before change 6: `created` has been made, but its write never runs.
    cutAt(6, DiskFault::powerLoss, [](FileSystem& disk) {
        File kept = disk.open("kept", OpenMode::update);
        kept.write(0, "new");  // 1
        kept.sync();           // 2
        File forgotten = disk.open("forgotten", OpenMode::update);
        forgotten.write(0, "new");                                        // 3
        forgotten.write(3, " and more");                                  // 4
        disk.open("created", OpenMode::create).write(0, "never synced");  // 5 and 6
    });
    EXPECT_EQ(files.read("kept"), "new");
    EXPECT_EQ(files.read("forgotten"), "old");
    EXPECT_EQ(files.read("created"), "") << "a creation lasts, its unsynced writes do not";
}

TEST_F(PowerLoss, KeepsAReplacementWholeOrNotAtAll) {
    // Even changes lose power plainly, odd ones with a torn page.
    for (std::size_t change = 1; change <= 4; ++change) {
        SCOPED_TRACE(change);
        files.write("a", "old contents");
        // The write of `after` gives the cut something to strike should the replacement already be
        // over.
        cutAt(change, change % 2 == 0 ? DiskFault::powerLoss : DiskFault::tornPowerLoss, [](FileSystem& disk) {
            disk.replace("a", "new contents");
            disk.write("after", "x");
        });
        // Either text is right, as the cut may fall on either side of the switch; a mixture or a
        // shortened text is not.
        EXPECT_TRUE(files.read("a") == "old contents" || files.read("a") == "new contents") << files.read("a");
    }
}

TEST_F(PowerLoss, TearsTheFirstHalfOfTheLastPageWritten) {
    constexpr std::size_t page = 4096;
    files.write("table", std::string(page, 'o'));
    cutAt(3, DiskFault::tornPowerLoss, [](FileSystem& disk) {
        File table = disk.open("table", OpenMode::update);
        table.write(0, "N");                            // 1
        table.write(page, std::string(2 * page, 'n'));  // 2: two pages added, never synced
        disk.write("after", "x");                       // 3
    });
    const std::string left = files.read("table");
    // One old page and two added make 12288 bytes; losing half of the last leaves 10240. The test
    // stops here on another size, as `substr` throws when it starts past the end.
    ASSERT_EQ(left.size(), 2 * page + page / 2) << "the last page written, torn in half";
    // The unsynced `N` of change 1 must be gone, so the first byte is `o` again.
    EXPECT_EQ(left.substr(0, page), std::string(page, 'o')) << "only the last write tears";
    EXPECT_EQ(left.substr(2 * page), std::string(page / 2, 'n'));
}

}  // namespace
}  // namespace orvak::os
