/*
 * Purges a small two-branch shop up to month ends and compares the working tables and the archive
 * with the rows the fixture laid down. The recurring check is that stock balances, summed from the
 * working movement alone, are the same before and after. The fault tests follow the two halves of
 * a purge: before its journal stands, a restart drops the attempt, and afterwards `recoverPurge`
 * completes it. Tests about a second purge run the first one before any fault is armed, so that
 * only the second is struck. The crash loops build a fresh shop for each round and stop after the
 * first round that no fault reaches.
 */
#include "maintenance/purge/movement_purge.h"

#include <map>

#include "common/stock/movement_sum.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/seal.h"
#include "platform/os/journal_file.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::maintenance::purge {
namespace {

namespace saida = data::saida;
namespace entra = data::entra;
using tables::Row;
using tables::TableFile;

// Limits are inclusive. Leaving the `ENCE` line aside, four sale lines and three entries fall up
// to the first limit; the second adds sale 0000014 of 20 February and entry 000103 of 15 February.
// That gives the archive sizes used below: 4 and 3 after the first purge, 5 and 4 after the
// second. A new dated row here shifts those numbers.
const Date firstLimit{2026, 1, 31};
const Date secondLimit{2026, 2, 28};

/// Two branches selling two products over three months.
class MovementPurge : public support::ShopTest {
protected:
    // The listed tables are emptied first because the tests count their rows exactly. `cliente` is
    // not among them, so a test that looks at customers has to pick its own by code.
    MovementPurge() {
        for (const tables::TableDef* table :
             {&data::estoque::table, &saida::table, &entra::table, &data::notasaid::table, &data::nfiscal::table,
              &data::envio::table, &data::receber::table}) {
            shop.empty(*table);
        }
        shop.customer("0000001");
        shop.add(data::estoque::table, "emp|codigo|tipo|quant_a\n00|1001|L|4\n00|1002|L|0\n01|1001|L|0\n01|1002|L|0");
        // Entry 000104 of March lies beyond both limits, so its 8 pieces must go on being counted
        // straight from the working table.
        shop.add(entra::table,
                 "emp|codigo|n_fiscal|quant_e|dataen\n"
                 "00|1001|000101|20|20260105\n00|1002|000101|10|20260110\n01|1001|000102|15|20260120\n"
                 "00|1001|000103|5|20260215\n01|1002|000104|8|20260301");
        // Two equal item lines of one sale, a return, and an opening balance of an earlier closing.
        shop.add(saida::table,
                 "emp|nota|cliente|codigo|tipo_c_d|quantidade|total1|datal\n"
                 "00|0000011|0000001|1001|C|2|20|20260110\n00|0000011|0000001|1001|C|2|20|20260110\n"
                 "00|0000012|0000001|1002|D|1|10|20260112\n01|0000013|0000002|1001|C|3|30|20260125\n"
                 "00|0000014|0000001|1001|C|1|10|20260220\n00|0000015|0000001|1002|*|2|20|20260310\n"
                 "01|ENCE|||D|7||20251231\n00|0000016|0000001|1001|C|1|10|");
        // Sales 0000012 and 0000014 have item lines but no row here, so the counts of this table
        // differ from those of the items: two rows up to the first limit against four item lines.
        shop.add(data::notasaid::table,
                 "emp|nota|cliente|data\n00|0000011|0000001|20260110\n01|0000013|0000002|20260125"
                 "\n00|0000015|0000001|20260310");
        shop.add(data::nfiscal::table,
                 "emp|codigo|cod_fornec|dt_emissao\n00|000101|00001|20260105\n"
                 "00|000103|00001|20260215");
        // One lot of two grid rows.
        shop.add(data::envio::table, "emp|lote|ref|cor|data\n00|000001|1001|AZ|20260115\n00|000001|1001|VM|20260115");
        // Both titles are dated before the first limit, so the date cannot explain why only one of
        // them is archived; the branch does.
        shop.add(data::receber::table,
                 "emp|codigo|numero|valor|dt_emissao|dt_alt\n00|0000001|0000011/01|40|20260110|"
                 "20260110\n01|0000002|0000013/01|30|20260125|20260125");
    }

    Result<void> purge(Date limit) { return purgeMovement(station, limit); }

    /// The balance of every product of every branch, as the movement gives it.
    std::map<std::string, Decimal> balances() {
        // Only the working tables are summed, never the archive. Balances can therefore match
        // across a purge only if the new opening lines make up exactly for the rows it removed.
        std::map<std::string, Decimal> found;
        const tables::Table entries = station.open(entra::table);
        const tables::Table items = station.open(saida::table);
        for (const char* company : {"00", "01"}) {
            const common::MovementSums sums = common::sumMovements(entries, items, {}, {.company = company});
            for (const char* code : {"1001", "1002"}) found[std::string{company} + " " + code] = sums.balanceOf(code);
        }
        return found;
    }

    std::vector<Row> archived(const tables::TableDef& table) {
        // Opened by its path in the archive folder, since the station's own `open` gives the
        // working table of the same name.
        return TableFile{shop.files(), archiveFolder(station), table}.open().rows().toVector();
    }

    template <typename T>
    std::vector<T> archivedColumn(const tables::TableDef& table, const tables::Field<T>& field) {
        std::vector<T> values;
        for (const Row& row : archived(table)) values.push_back(row[field]);
        return values;
    }

    /// Rows up to the limit left in a working table, opening balances aside.
    int leftUpTo(const tables::TableDef& table, const tables::DateField& date, Date limit) {
        int left = 0;
        for (const Row& row : shop.rows(table)) {
            // An empty date cannot be measured against a limit, so undated rows such as sale
            // 0000016 are passed over. `ENCE` lines are passed over because a purge leaves them in
            // the working table on purpose; counting them would make a complete purge look
            // unfinished.
            if (!row[date].empty() && row[date] <= limit && row[saida::nota] != "ENCE") ++left;
        }
        return left;
    }
};

TEST_F(MovementPurge, MovesTheMovementUpToTheLimitIntoTheArchiveAndKeepsEveryBalance) {
    // Taken before the purge, since afterwards the rows that gave these balances are gone from the
    // working tables.
    const auto before = balances();
    ASSERT_TRUE(purge(firstLimit));

    EXPECT_EQ(balances(), before);
    EXPECT_EQ(leftUpTo(saida::table, saida::datal, firstLimit), 0);
    EXPECT_EQ(leftUpTo(entra::table, entra::dataen, firstLimit), 0);
    EXPECT_EQ(shop.rows(data::notasaid::table).size(), 1U) << "the sale of March stays";
    EXPECT_EQ(shop.rows(data::nfiscal::table).size(), 1U);
    // Both grid rows of the lot are dated 15 January, so the whole lot leaves the working table.
    EXPECT_TRUE(shop.rows(data::envio::table).empty());
    EXPECT_EQ(shop.rows(data::receber::table).size(), 2U) << "titles are archived, never removed";

    // Every removed row is archived, equal ones and the lot's two rows too; the old opening balance is carried on by
    // the new ones, not archived.
    EXPECT_EQ(archived(saida::table).size(), 4U);
    EXPECT_EQ(archived(entra::table).size(), 3U);
    EXPECT_EQ(archived(data::envio::table).size(), 2U);
    EXPECT_EQ(archived(data::notasaid::table).size(), 2U);
    EXPECT_EQ(archivedColumn(data::receber::table, data::receber::emp), std::vector<std::string>{"00"})
        << "only the branch's own titles";
    EXPECT_EQ(archived(data::estoque::table).size(), 4U);
    // One product was seeded with a `quant_a` of 4, so four zeros show that the purge reset the
    // field and did not merely find it empty.
    EXPECT_EQ(shop.column(data::estoque::table, data::estoque::quant_a), std::vector<Decimal>(4, 0));
}

/// A power cut while the first purge made the archive's `saida` leaves it empty or with half a header: the archive is
/// then not made, and the next purge makes it anew.
class PowerCutArchive : public MovementPurge, public testing::WithParamInterface<std::size_t> {};

TEST_P(PowerCutArchive, IsMadeAnewByTheNextPurge) {
    shop.files().makeFolder(archiveFolder(station));
    // The bytes come from a real `saida`, so the 40-byte case starts as a valid table does. The
    // fixed part of a dbf header takes 32 bytes, which makes the cut fall inside the first field's
    // description.
    const std::string header = shop.files().read(station.file(saida::table).path()).substr(0, GetParam());
    shop.files().write(archiveFolder(station) / "saida.dbf", header);
    const auto before = balances();
    ASSERT_TRUE(purge(firstLimit));
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(archived(saida::table).size(), 4U);
}

// Zero bytes stand for a file that was named but never filled, 40 for one cut within its header.
// Both exist on the disk, so a check for presence alone would take the archive as made.
INSTANTIATE_TEST_SUITE_P(EmptyOrTorn, PowerCutArchive, testing::Values(0, 40));

TEST_F(MovementPurge, LaterPurgesAddToTheArchiveAndAnEarlierLimitKeepsTheBalancesToo) {
    const auto before = balances();
    ASSERT_TRUE(purge(firstLimit));
    shop.set(data::cliente::table, data::cliente::byCodigo, "0000001", data::cliente::obs, "MUDOU DE ENDERECO");
    // The change date is put a day ahead of the station's, so that the edited customer counts as
    // newer than the copy archived by the first purge.
    shop.set(data::cliente::table, data::cliente::byCodigo, "0000001", data::cliente::dt_alt, station.day() + 1);

    // The January rows have already gone, so this purge finds no ordinary sale or entry to remove.
    // It still replaces the removed lines and renews the opening balances, which is where stock
    // could get lost.
    ASSERT_TRUE(purge(Date{2026, 1, 15}));
    EXPECT_EQ(balances(), before) << "the opening balances of the first purge are carried on";
    ASSERT_TRUE(purge(secondLimit));
    EXPECT_EQ(balances(), before);

    EXPECT_EQ(leftUpTo(saida::table, saida::datal, secondLimit), 0);
    EXPECT_EQ(archived(data::nfiscal::table).size(), 2U);
    EXPECT_EQ(archived(data::receber::table).size(), 1U) << "a title archived twice is stored once";
    std::vector<std::string> customers;
    for (const Row& customer : archived(data::cliente::table)) {
        // The filter keeps other customers out, while a second archived copy of this one would
        // still show as an extra element.
        if (customer[data::cliente::codigo] == "0000001") customers.push_back(customer[data::cliente::obs]);
    }
    EXPECT_EQ(customers, std::vector<std::string>{"MUDOU DE ENDERECO"}) << "the most recently changed copy";
}

TEST_F(MovementPurge, RefusesWhileAnotherStationHasATableAndChangesNothing) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const auto rows = shop.rows(saida::table).size();
    {
        // The table is held only within this block. Its release at the closing brace is what lets
        // the last purge of the test succeed.
        const tables::Table held = other->open(saida::table);
        const Result<void> refused = purge(firstLimit);
        ASSERT_FALSE(refused);
        EXPECT_TRUE(tables::isHeld(refused.error()));
    }
    EXPECT_EQ(shop.rows(saida::table).size(), rows);
    // The tables are secured before the archive folder is made, so a refusal must not leave even
    // an empty folder.
    EXPECT_FALSE(shop.files().exists(archiveFolder(station)));
    EXPECT_TRUE(purge(firstLimit));
}

/// A purge whose second half was cut short as its journal went; that journal, spoilt, finishes nothing at the start.
TEST_F(MovementPurge, FinishesNothingFromAJournalThatIsNotWholeOrNotOfItsStaging) {
    ASSERT_TRUE(purge(firstLimit));
    const auto before = balances();
    {
        const auto faults = support::DiskFaults::install(shop.files());
        // The first change to the journal puts it in place, the second removes it.
        faults->strike(support::DiskFault::crash, 2, "geral.pendente");
        // The crash falls on the last steps of `finish`: the staged files have moved, the February
        // movement is gone and the opening balances are written. The journal's sizes must
        // therefore be checked against the files where they now lie.
        EXPECT_THROW(static_cast<void>(purge(secondLimit)), support::SimulatedCrash);
        faults->heal();
    }
    const os::Path journal = station.folders().network / "geral.pendente";
    const std::string whole = shop.files().read(journal);
    const std::string body = *unsealed(whole);
    // The search starts at the line break so that it meets a whole name at the start of a line;
    // adding 1 steps past the break. `withoutEntries` is then the body with exactly the
    // `ENTRAE.dbf` line taken out.
    const std::size_t entries = body.find("\nENTRAE.dbf\t") + 1;
    const std::size_t afterEntries = body.find('\n', entries) + 1;
    const std::string withoutEntries = body.substr(0, entries) + body.substr(afterEntries);

    // The unsealed or altered texts test the seal itself. Those passed through `sealed` carry a
    // valid seal, so they must fail on content: a missing table, a name that is not plain, a file
    // outside the purge's own, or a size that differs.
    const std::pair<const char*, std::string> spoilt[]{
        {"a date far ahead, as it was written without a mark", "20991231"},
        {"a date far ahead, with nothing staged", sealed("20991231\n")},
        {"a date changed by hand", "20991231" + whole.substr(8)},
        {"cut at a byte", whole.substr(0, whole.size() - 3)},
        {"cut at a line", body.substr(0, entries)},
        {"a path out of the data folder", sealed(body + "..\\ORVAK.INI\t10\n")},
        {"a register that the purge does not stage", sealed(body + "vissenh.dbf\t10\n")},
        {"a staged table of another size", sealed(withoutEntries + "ENTRAE.dbf\t1\n")},
        {"a staged table left out", sealed(withoutEntries)},
    };
    const std::size_t items = shop.rows(saida::table).size();
    const std::size_t entryRows = shop.rows(entra::table).size();
    for (const auto& [how, bytes] : spoilt) {
        SCOPED_TRACE(how);
        shop.files().write(journal, bytes);
        EXPECT_THROW(static_cast<void>(recoverPurge(station)), os::SpoiltJournal);
        // The journal must stay byte for byte, because it is the only note that a purge is still
        // to be finished.
        EXPECT_EQ(shop.files().read(journal), bytes);
        EXPECT_EQ(shop.rows(saida::table).size(), items);
        EXPECT_EQ(shop.rows(entra::table).size(), entryRows);
    }
    shop.files().write(journal, whole);
    // Nothing is left in staging to move and no February movement to remove, so this run shows
    // that `finish` can be repeated: the opening balances come out the same from the removed lines
    // kept beside the tables.
    ASSERT_TRUE(recoverPurge(station));
    EXPECT_FALSE(shop.files().exists(journal));
    EXPECT_EQ(leftUpTo(saida::table, saida::datal, secondLimit), 0);
    EXPECT_EQ(archived(saida::table).size(), 5U);
    EXPECT_EQ(balances(), before);
}

TEST_F(MovementPurge, ACrashAsTheJournalIsWrittenLeavesNoCopyOfItAside) {
    ASSERT_TRUE(purge(firstLimit));
    const os::Path folder = station.folders().network;
    {
        const auto faults = support::DiskFaults::install(shop.files());
        // The pattern aims at the copy written beside the journal, before it takes the journal's
        // name.
        faults->strike(support::DiskFault::tornCrash, 2, "geral.pendente.*");
        EXPECT_THROW(static_cast<void>(purge(secondLimit)), support::SimulatedCrash);
        faults->heal();
    }
    // This pattern would match the journal as well, so a single match means that the copy lies
    // there alone. Without a journal, `recoverPurge` drops the staging folder and the copy and
    // finishes nothing.
    ASSERT_THAT(shop.files().list(folder / "geral.pendente*"), testing::SizeIs(1));
    ASSERT_TRUE(recoverPurge(station));
    EXPECT_THAT(shop.files().list(folder / "geral.pendente*"), testing::IsEmpty());
    EXPECT_TRUE(purge(secondLimit));
}

/// A first purge cut short at any write of a table named `saida`, the archive's among them, leaves no table of the
/// archive half-made for the start to open.
TEST(MovementPurgeCut, LeavesNoTableOfTheArchiveHalfMade) {
    // Deriving from the fixture opens its protected members and lets the loop build one shop per
    // round. GoogleTest calls `SetUp` only for tests it runs itself, so the rows reach these
    // objects because the fixture lays them in its constructor.
    struct Run : MovementPurge {
        using MovementPurge::archived;
        using MovementPurge::purge;
        using MovementPurge::shop;
        using MovementPurge::station;
        void TestBody() override {}
    };
    std::size_t change = 1;
    for (bool struck = true; struck; ++change) {
        SCOPED_TRACE(change);
        Run run;
        const auto faults = support::DiskFaults::install(run.shop.files());
        faults->strike(support::DiskFault::tornCrash, change, "saida.dbf");
        try {
            static_cast<void>(run.purge(firstLimit));
        } catch (const support::SimulatedCrash&) {
        }
        // False once `change` passes the last write to a file of that name; the round still runs
        // its checks before the loop ends.
        struck = faults->struck();
        faults->heal();
        ASSERT_TRUE(recoverPurge(run.station));
        for (const os::Path& file : run.shop.files().list(archiveFolder(run.station) / "*.dbf")) {
            const TableFile table{run.shop.files(), file};
            EXPECT_TRUE(table.tryOpen().ok()) << file.name();
        }
        // In the last round the first purge went through, so this one repeats the same limit, and
        // the archive must still hold 4 lines, not 8.
        ASSERT_TRUE(run.purge(firstLimit));
        EXPECT_EQ(run.archived(saida::table).size(), 4U);
    }
    // `change` starts at 1 and grows by one a round, so this asks for at least ten rounds and
    // keeps the loop from passing when hardly any fault struck.
    EXPECT_GT(change, 10U);
}

/// The disk fails at each change of a second purge in turn; after the restart both sides are whole.
TEST(MovementPurgeCrash, LeavesTheMovementWhollyPurgedOrNotAtAll) {
    struct Run : MovementPurge {
        using MovementPurge::balances;
        using MovementPurge::purge;
        void TestBody() override {}

        bool crashesAt(std::size_t change) {
            return support::crashesAtWrite(shop.files(), change, [&] { static_cast<void>(purge(secondLimit)); });
        }

        void expectWholeOrNone(const std::map<std::string, Decimal>& before) {
            ASSERT_TRUE(recoverPurge(station));
            EXPECT_EQ(balances(), before);
            // The working sales tell which outcome the restart reached, and the archive and the
            // entries must agree with it: 5 and 4 archived with no entry left, or 4 and 3 with
            // entry 000103 still in place.
            const bool purged = leftUpTo(saida::table, saida::datal, secondLimit) == 0;
            EXPECT_EQ(archived(saida::table).size(), purged ? 5U : 4U);
            EXPECT_EQ(archived(entra::table).size(), purged ? 4U : 3U);
            EXPECT_EQ(leftUpTo(entra::table, entra::dataen, secondLimit), purged ? 0 : 1);
            // Purging again brings both outcomes to the same end, which also shows that a finished
            // purge adds no line twice.
            ASSERT_TRUE(purge(secondLimit));
            EXPECT_EQ(archived(saida::table).size(), 5U);
            EXPECT_EQ(balances(), before);
        }
    };
    // Every change is worth a try, but a run costs a shop: a stride that is prime to the steps' lengths reaches
    // each step of the purge.
    constexpr std::size_t stride = 13;
    std::size_t change = 1;
    for (bool crashed = true; crashed; change += stride) {
        SCOPED_TRACE(change);
        Run run;
        // Made before the fault is armed, so that `change` counts the writes of the second purge
        // only.
        ASSERT_TRUE(run.purge(firstLimit));
        const auto before = run.balances();
        crashed = run.crashesAt(change);
        run.expectWholeOrNone(before);
    }
    // After n rounds `change` is 1 + 13n, so exceeding 260 takes at least 20 rounds, all but the
    // last of them crashed.
    EXPECT_GT(change, 20 * stride);
}

}  // namespace
}  // namespace orvak::maintenance::purge
