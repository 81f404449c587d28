/*
 * Forks a second process that opens a table, then checks that the reindex in this one refuses to
 * run and tells the user so. Two pipes keep the processes in step: a byte on `held` says that the
 * table is open, and a byte on `done` lets the child go.
 */
#include <array>

#include <sys/wait.h>
#include <unistd.h>

#include "common/reindex/reindex.h"
#include "data/tables/saldofil.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

class ReindexBesideAnotherStation : public support::ShopTest {};

TEST_F(ReindexBesideAnotherStation, NamesTheOtherStationThatHasATable) {
    std::array<int, 2> held{};
    std::array<int, 2> done{};
    ASSERT_EQ(::pipe(held.data()), 0);
    ASSERT_EQ(::pipe(done.data()), 0);
    // Another station is another program: it holds the table until it is told to let go.
    const pid_t other = ::fork();
    if (other == 0) {
        const tables::Table table = station.open(data::saldofil::table);
        char signal = 'x';
        const bool told = ::write(held[1], &signal, 1) == 1 && ::read(done[0], &signal, 1) == 1;
        // Leaves without running the destructors and exit handlers that the child inherited from
        // the test process. The status tells the parent whether both pipe calls worked.
        std::_Exit(told ? 0 : 1);
    }
    char signal = 0;
    // Blocks until the child has the table, so the reindex cannot start too early.
    ASSERT_EQ(::read(held[0], &signal, 1), 1);

    std::optional<bool> ran;
    cashier.start([&] { ran = reindex(station); });
    cashier.expectMessage("indexação encerrada sistema com outra estação aberta").expectFinished();
    EXPECT_EQ(ran, false);

    EXPECT_EQ(::write(done[1], &signal, 1), 1);
    int status = -1;
    ::waitpid(other, &status, 0);
    EXPECT_EQ(status, 0);
    for (const int end : {held[0], held[1], done[0], done[1]}) ::close(end);
}

}  // namespace
}  // namespace orvak::common
