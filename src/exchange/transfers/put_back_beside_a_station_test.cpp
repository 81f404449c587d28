// A station dies in the middle of a posting; before it starts again a second station moves the same product; then the
// first starts. Its put-back takes its own act back whole and keeps the second station's movement, whatever value
// that movement gave the balance.

#include <functional>
#include <ostream>

#include "common/reindex/balances.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "exchange/transfers/stock_transfer.h"
#include "sales/sale/policy.h"
#include "sales/sale/sale.h"
#include "stock/entries/direct_entries.h"
#include "support/basics/disk_faults.h"
#include "support/counters/sale_test_base.h"

namespace orvak::exchange {
namespace {

using common::Station;
namespace entra = data::entra;
namespace estoque = data::estoque;
namespace saida = data::saida;

constexpr char product[] = "1001";

// Locks the product's row and posts a direct entry dated on the station's day. The lock is
// dereferenced unchecked, so the product must exist and be free.
void enter(Station& station, Decimal quantity) {
    tables::LockedRow row = *station.open(estoque::table).lock(estoque::byCodigo, product);
    stock::enterDirectly(station, row, quantity, station.day(), stock::EntryDating::keepsDate).orThrow();
}

// Throws on refusal, so that a case cannot go on as though a refused transfer had been posted.
void transfer(Station& station, Decimal quantity) {
    transferStock(station, product, quantity).orThrow();
}

// Counts the exit lines of one product by kind, so that a case can state both figures in one
// comparison; the stream operator makes a mismatch readable in the test's output.
struct Lines {
    std::size_t sold = 0;
    std::size_t transferred = 0;
    bool operator==(const Lines&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Lines& lines) {
        return out << lines.sold << " sold, " << lines.transferred << " transferred";
    }
};

/// The sale lines of product 1001.
Lines linesOf(const support::Shop& shop) {
    Lines lines;
    for (const tables::Row& line : shop.rows(saida::table)) {
        if (line[saida::codigo] != product) continue;
        // A stock transfer writes its line under the note TRANS; a line with another note counts
        // as sold.
        ++(line[saida::nota] == "TRANS" ? lines.transferred : lines.sold);
    }
    return lines;
}

// Counts the lines bearing the note of direct entries, which leaves out the product's opening
// entry of 1000. Each comparison adds 0 or 1.
std::size_t directEntries(const support::Shop& shop) {
    std::size_t count = 0;
    for (const tables::Row& line : shop.rows(entra::table)) count += line[entra::n_fiscal] == stock::directEntryNote;
    return count;
}

// Turns the sale fixture into a plain object and opens its protected helpers, so that the lambdas
// of the cases can use them from outside.
class PutBackBesideAStation : public support::SaleTestBase {
public:
    void TestBody() override {}
    using SaleTestBase::add;
    using SaleTestBase::newSale;
    using SaleTestBase::shop;
    using SaleTestBase::station;
};

// One interrupted act together with what another station does before the put-back. The expected
// balance and lines are those of prepare and meanwhile alone, as if work had never begun.
struct Case {
    const char* act;
    /// Makes what the act works on, before the crash.
    std::function<void(PutBackBesideAStation&)> prepare;
    std::function<void(PutBackBesideAStation&)> work;
    /// The act dies at its first write of these files.
    const char* killedAt;
    // Runs on the second station, after the crash and before the put-back of the first.
    std::function<void(Station&)> meanwhile;
    /// What the movements of 1001 come to after the first station's start.
    Decimal balance;
    /// The lines of 1001 after the first station's start.
    Lines lines;
};

TEST(PutBackBesideAStationTest, TakesTheActBackWholeAndKeepsTheOtherStationsMovement) {
    const auto none = [](PutBackBesideAStation&) {};
    // The returned function holds a reference to the policy and runs later, from the table of
    // cases, so the policy passed has to outlive it.
    const auto sell = [](const sale::Policy& policy) {
        return [&policy](PutBackBesideAStation& run) {
            sale::Sale sale = run.newSale(policy);
            PutBackBesideAStation::add(sale, product, 3);
        };
    };
    const auto removeLine = [](PutBackBesideAStation& run) {
        sale::Sale{run.station, sale::nfcePolicy}.removeLine(1).orThrow();
    };
    const auto cancelOrder = [](PutBackBesideAStation& run) {
        sale::Sale{run.station, sale::presalePolicy}.cancel("", sale::Archiving::logged).orThrow();
    };
    const auto addLine = [](PutBackBesideAStation& run) {
        sale::Sale sale = run.newSale(sale::nfcePolicy);
        PutBackBesideAStation::add(sale, product, 3);
    };
    // 1001 stands at 1000, with its one entry of 1000.
    const Case cases[] = {
        {"a transfer of 10, nothing written",
         none,
         [](auto& run) { transfer(run.station, 10); },
         "estoque.*",
         [](Station& other) { enter(other, 50); },
         1050,
         {}},
        {"a transfer of 10, its balance written and not its line",
         none,
         [](auto& run) { transfer(run.station, 10); },
         "saida.*",
         [](Station& other) { enter(other, 10); },
         1010,
         {}},
        {"a transfer of 10 beside another",
         none,
         [](auto& run) { transfer(run.station, 10); },
         "estoque.*",
         [](Station& other) { transfer(other, 10); },
         990,
         {0, 1}},
        {"an NFC-e line of 3 removed",
         sell(sale::nfcePolicy),
         removeLine,
         "estoque.*",
         [](Station& other) { enter(other, 50); },
         1047,
         {1, 0}},
        {"an NFC-e line of 3 added", none, addLine, "estoque.*", [](Station& other) { enter(other, 50); }, 1050, {}},
        {"an order of 3 cancelled",
         sell(sale::presalePolicy),
         cancelOrder,
         "estoque.*",
         [](Station& other) { enter(other, 50); },
         1047,
         {1, 0}},
        {"a direct entry of 50, nothing written",
         none,
         [](auto& run) { enter(run.station, 50); },
         "estoque.*",
         [](Station& other) { transfer(other, 3); },
         997,
         {0, 1}},
        {"a direct entry of 50, its balance written and not its line",
         none,
         [](auto& run) { enter(run.station, 50); },
         "entra.*",
         [](Station& other) { transfer(other, 50); },
         950,
         {0, 1}},
    };
    // The telling cases are those where the second movement hides the first. A transfer of 10
    // leaves 990, the other station's entry of 10 makes it 1000 again, and the put-back must still
    // return its 10, giving 1010. Likewise an entry of 50 gives 1050, a transfer of 50 brings back
    // 1000, and the result must be 950.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.act);
        PutBackBesideAStation run;
        support::Shop& shop = run.shop;
        ASSERT_EQ(shop.stockOf(product), 1000);
        test.prepare(run);
        // Counted after prepare, so that only what the act and the other station add is measured.
        const std::size_t entriesBefore = directEntries(shop);

        const auto faults = support::DiskFaults::install(shop.files());
        // Dies at the first write to the named files. Killed at estoque, the act has not yet
        // touched the balance; killed at saida or entra, it has changed the balance but not
        // written its line.
        faults->strike(support::DiskFault::crash, 1, test.killedAt);
        EXPECT_THROW(test.work(run), support::SimulatedCrash);
        // Without this the second station and the recoveries below would still meet the simulated
        // fault.
        faults->heal();
        test.meanwhile(*shop.terminal());
        const std::size_t otherEntries = directEntries(shop) - entriesBefore;

        // All three recoveries run in every case, so those with nothing of their own to settle
        // must also leave the other station's movement alone.
        exchange::recoverStockTransfer(run.station);
        stock::recoverStockEntry(run.station);
        sale::settleInterruptedLine(run.station);
        EXPECT_EQ(shop.stockOf(product), test.balance);
        // Rebuilds the balance from the movement lines. Arriving at the same figure again shows
        // that the stored balance and the lines agree, and not merely that the balance was patched
        // to the expected number.
        ASSERT_TRUE(common::recomputeBalances(run.station));
        EXPECT_EQ(shop.stockOf(product), test.balance) << "as its movements give it";
        EXPECT_EQ(linesOf(shop), test.lines);
        EXPECT_EQ(directEntries(shop), entriesBefore + otherEntries) << "the entry that died is not there";
        // A journal left behind could be settled again at a later start. The pattern also catches
        // names that go on after the extension.
        EXPECT_THAT(shop.files().list(run.station.folders().company / "*.journal*"), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace orvak::exchange
