#include <csignal>
#include <cstdlib>

#include "platform/base/format.h"
#include "platform/tables/test_model.h"
#include "support/basics/disk_faults.h"

// A power cut at any change of a table's emptying leaves a table that opens, with its rows or with none.
namespace orvak::tables::sample {
namespace {

using support::DiskFault;

class PowerCut : public Fixture {
protected:
    void fill() {
        file().remove().orThrow();
        Table items = file().create();
        for (int n = 0; n < 10; ++n) items.append(item(std::to_string(n), format("item {}", n), n));
    }

    /// Empties the table in a child whose power fails before its `change`th change, if it makes that many.
    void clearCutAt(std::size_t change, DiskFault fault) {
        // An emptying of fewer changes ends before the power fails.
        const auto endedOrCut = [](int status) {
            return testing::KilledBySignal(SIGKILL)(status) || testing::ExitedWithCode(EXIT_SUCCESS)(status);
        };
        EXPECT_EXIT(
            {
                os::FileSystem hooked = root.files();
                const auto faults = support::DiskFaults::install(hooked);
                faults->strike(fault, change);
                TableFile(hooked, hooked.home(), table).openExclusive()->clear();
                std::_Exit(EXIT_SUCCESS);
            },
            endedOrCut, "");
    }
};

TEST_F(PowerCut, AnEmptyingCutAtAnyChangeLeavesTheRowsOrNone) {
    for (const DiskFault fault : {DiskFault::powerLoss, DiskFault::tornPowerLoss}) {
        for (std::size_t change = 1; change <= 12; ++change) {
            SCOPED_TRACE(format("change {}, {}", change, fault == DiskFault::powerLoss ? "whole" : "torn"));
            fill();
            const Model before = plainRows(file().open().rows().withDeleted());
            clearCutAt(change, fault);
            Model found;
            ASSERT_NO_THROW(found = plainRows(file().open().rows().withDeleted()));
            EXPECT_TRUE(found.empty() || found == before) << found.size() << " rows";
            Table items = file().open();
            expectAgrees(items, found);
        }
    }
}

}  // namespace
}  // namespace orvak::tables::sample
