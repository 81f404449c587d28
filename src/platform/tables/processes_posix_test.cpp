/*
 * Runs table work in forked child processes beside the test's own, to check locks, indexes and
 * opening errors between processes. A child reports through its exit status, since its failed
 * expectations live in its own copy of memory; the parent waits for it and then looks at the
 * table. Where the order of steps matters, two pipes make parent and child take turns.
 */
#include <array>
#include <cstdlib>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/tables/test_model.h"
#include "support/basics/disk_faults.h"

namespace orvak::tables::sample {
namespace {

using Processes = Fixture;

// The parent gets the child's id at once. The child runs the work and never returns from here, or
// it would go on to run the rest of the test a second time.
pid_t startProcess(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    try {
        work();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        std::_Exit(1);
    }
    // Leaves without running the destructors of the parent's copied objects, and turns a failed
    // expectation into status 1.
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

// Gives the raw wait status, not the exit code: it is 0 after a clean exit, and WIFSIGNALED tells
// whether the child was killed. The starting -1 keeps a failed wait from passing for success.
int statusOf(pid_t child) {
    int status = -1;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(Processes, FourSharingACounterLoseNothingAndRepeatNoNumber) {
    constexpr int terminals = 4;
    constexpr int salesEach = 150;
    const TableFile counter = file().at("contador");
    const auto sell = [&] {
        Table items = file().open();
        for (int sale = 0; sale < salesEach; ++sale) {
            std::string number;
            {
                // The counter's row is locked just while the number is taken and committed. The
                // sale itself is appended outside the lock, so the terminals' rows may be stored
                // out of number order.
                auto last = counter.openOrCreate().lockFirst(counterWait);
                number = zeroPadded(last->add(quant, 1)[quant].toInt(), 6);
                last->commit();
            }
            items.append(item(number, number).set(obs, number));
            EXPECT_EQ(items.matching(byDesc, number).count(), 1);
            // Rebuilds an index at sales 0, 50 and 100 of each terminal while the others may be
            // appending.
            if (sale % 50 == 0) items.reindex(byDesc);
        }
    };
    std::vector<pid_t> children;
    children.reserve(terminals);
    for (int terminal = 0; terminal < terminals; ++terminal) children.push_back(startProcess(sell));
    for (const pid_t child : children) EXPECT_EQ(statusOf(child), 0);

    Texts expected;
    // Four terminals of 150 sales make 000001 to 000600. A lost or repeated number would break the
    // comparison in code order.
    for (int number = 1; number <= terminals * salesEach; ++number) expected.push_back(zeroPadded(number, 6));
    const Table items = file().open();
    EXPECT_EQ(column(items.rows(byCodigo), obs), expected);
    EXPECT_EQ(counter.open().recordCount(), 1);
    expectAgrees(items, plainRows(items.rows()));
}

TEST_F(Processes, WriterKilledAtAnyWriteFreesItsLocksAndMisleadsNoTerminalThatStaysOpen) {
    Table survivor = tableWith({"A"});
    // Moves the kill one change further each round until the child finishes unharmed. A failure
    // ends the loop, which has no other bound.
    for (std::size_t point = 1; !HasFailure(); ++point) {
        const std::string code = std::to_string(point);
        const int status = statusOf(startProcess([&] {
            // Installed after the fork, so the faults strike the child's copy of the file system
            // and not the survivor's.
            support::DiskFaults::install(root.files())->strike(support::DiskFault::tornKill, point);
            Table items = file().open();
            const auto held = items.lock(1);
            items.append(item(code).set(obs, code));
        }));
        EXPECT_TRUE(survivor.lock(1, Patience{0}));
        const Model found = plainRows(survivor.rows());
        expectAgrees(survivor, found);
        // The code is written both as key and as note, so a note belonging to another row would
        // show. A row whose note did not arrive may have it empty.
        EXPECT_THAT(found.back().obs, testing::AnyOf("", found.back().codigo));
        if (WIFSIGNALED(status)) continue;

        EXPECT_EQ(status, 0);
        EXPECT_EQ(found.back().codigo, code);
        // At this point the child made fewer changes than `point`, so this demands at least two
        // changes for each index. It guards against a loop that ends before it has cut into the
        // index writes.
        EXPECT_GT(point, 2 * std::size(indexes));
        break;
    }
}

TEST_F(Processes, ATableThatCannotBeHadNamesWhetherThisProgramOrAnotherStationHoldsIt) {
    // The handle is dropped at once, so that no opening of this process is left to spoil the cases
    // below.
    static_cast<void>(tableWith({"A"}));
    {
        const Table alone = *file().openExclusive();
        EXPECT_THAT([&] { file().open(); }, throwsError(ErrorNumber::heldByThisProgram));
        EXPECT_EQ(file().openExclusive().error().number(), ErrorNumber::heldByThisProgram);
    }
    {
        const Table shared = file().open();
        EXPECT_EQ(file().openExclusive().error().number(), ErrorNumber::heldByThisProgram);
        EXPECT_TRUE(isHeld(file().openExclusive().error()));
        EXPECT_NO_THROW(file().open());
    }

    // Through `held` the child says that it has the table; through `done` the parent tells it to
    // let go.
    std::array<int, 2> held{};
    std::array<int, 2> done{};
    ASSERT_EQ(::pipe(held.data()), 0);
    ASSERT_EQ(::pipe(done.data()), 0);
    const pid_t child = startProcess([&] {
        const Table alone = *file().openExclusive();
        char signal = 'x';
        EXPECT_EQ(::write(held[1], &signal, 1), 1);
        EXPECT_EQ(::read(done[0], &signal, 1), 1);
    });
    char signal = 0;
    // Blocks until the child has the table; without it the opening below could come first and
    // succeed.
    ASSERT_EQ(::read(held[0], &signal, 1), 1);
    EXPECT_THAT([&] { file().open(); }, throwsError(ErrorNumber::accessDenied));
    EXPECT_EQ(::write(done[1], &signal, 1), 1);
    EXPECT_EQ(statusOf(child), 0);
    // Must come after the wait for the child, whose exit ends its hold.
    EXPECT_NO_THROW(file().openExclusive().value());
    for (const int end : {held[0], held[1], done[0], done[1]}) ::close(end);
}

// Here the parent holds and the child tries, the reverse of the turn-taking case above. The child
// must be told accessDenied and not heldByThisProgram, though its memory was copied from the
// holder.
TEST_F(Processes, AProcessStartedWhileThisOneHoldsATableCountsItAsAnotherStationsHold) {
    static_cast<void>(tableWith({"A"}));
    const Table alone = *file().openExclusive();
    // The copy of this program's memory that the child starts with names openings that are not its own.
    const pid_t child =
        startProcess([&] { EXPECT_THAT([&] { file().open(); }, throwsError(ErrorNumber::accessDenied)); });
    EXPECT_EQ(statusOf(child), 0);
}

}  // namespace
}  // namespace orvak::tables::sample
