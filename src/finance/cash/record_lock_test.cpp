/*
 * Checks that taking a row gives up the locks held before, whether the new lock succeeds or is
 * refused. The locks are probed through a second opening of the same table, and the calls run
 * under the scripted cashier, which expects the message of a refusal.
 */
#include "finance/cash/record_lock.h"

#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

namespace estoque = data::estoque;

class RecordLock : public support::ShopTest {
protected:
    tables::Row product() const { return *products.find(estoque::byCodigo, {"1001"}); }
    /// As another station would: true when it gets the row.
    bool othersMayLock(const tables::TableDef& table, const tables::Row& row) const {
        // The lock gained is a temporary and ends with this statement, so probing does not itself
        // keep the row.
        return station.open(table).lock(row).ok();
    }

    tables::Table products = station.open(estoque::table);
    tables::Table branches = station.open(data::filial::table);
    std::vector<tables::LockedRow> held;
};

TEST_F(RecordLock, GivesUpEveryLockHeldAndKeepsOnlyTheRowTaken) {
    held.push_back(branches.lockFirst().value());
    held.push_back(products.lock(product()).value());
    const tables::Row branch = branches.firstOrBlank();
    // Makes sure that the branch is really locked beforehand; otherwise finding it free later
    // would prove nothing.
    ASSERT_FALSE(othersMayLock(data::filial::table, branch));

    // The row that this station held already is taken again.
    bool taken = false;
    cashier.start([&] { taken = lockAlone(station, held, products, product()); }).expectFinished();
    EXPECT_TRUE(taken);
    ASSERT_EQ(held.size(), 1U);
    EXPECT_EQ(held.front()[estoque::codigo], "1001");
    EXPECT_TRUE(othersMayLock(data::filial::table, branch));
    EXPECT_FALSE(othersMayLock(estoque::table, product()));
}

TEST_F(RecordLock, ARowHeldElsewhereIsRefusedAndTheLocksGivenUpStayGivenUp) {
    held.push_back(branches.lockFirst().value());
    // Kept in a variable so that the row stays held during the call.
    const tables::LockedRow elsewhere = shop.hold(estoque::table, estoque::byCodigo, {"1001"});

    // Starts at the opposite of the expected answer, so an assignment that never ran would be
    // noticed.
    bool taken = true;
    cashier.start([&] { taken = lockAlone(station, held, products, product()); })
        .expectMessage("O registro no momento esta travado pela rede, nao sera possivel continuar o processamento")
        .expectFinished();
    EXPECT_FALSE(taken);
    EXPECT_TRUE(held.empty());
    EXPECT_TRUE(othersMayLock(data::filial::table, branches.firstOrBlank()));
}

}  // namespace
}  // namespace orvak::finance
