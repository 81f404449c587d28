/*
 * Checks what is left of a table, its memo and its indexes after writes cut short, failing disk
 * calls, lost sectors and garbled bytes. The fault tests share one loop: fill a known table, set a
 * fault to strike at the nth change, run the write, heal the disk, and compare what is found with
 * models taken earlier. The loop raises n until the write ends without being struck, so each of
 * its changes has been cut once. Other tests log the syncs or spoil the files directly.
 */
#include <random>

#include "platform/base/format.h"
#include "platform/tables/test_model.h"
#include "support/basics/disk_faults.h"
#include "support/basics/temporary_root.h"

namespace orvak::tables::sample {
namespace {

using support::DiskFault;

class Recovery : public Fixture {
protected:
    /// Enough rows for trees of several pages.
    void fill() {
        file().remove().orThrow();
        Table items = file().create();
        items.batch([&] {
            for (int n = 0; n < 30; ++n) {
                // 7 and 30 share no factor, so the codes are 30 different ones in a mixed order
                // (0, 7, 14, 21, 28, 5 and so on), and code order differs from stored order.
                items.append(item(std::to_string(n * 7 % 30), format("item {}", n), n).set(obs, format("nota {}", n)));
            }
            // Leaves a deleted row among the others, which the models below count too.
            items.lock(2)->remove();
        });
        // Tests that read, spoil or delete index files straight after a fill need them on the
        // disk.
        items.reindex();
    }

    // Opens the table afresh at each call, so the model comes from the files and not from a
    // handle's memory. Deleted rows are included.
    Model contents() const { return plainRows(file().open().rows().withDeleted()); }

    void overwrite(const os::Path& path, std::uint64_t offset, std::string_view bytes) const {
        root.files().open(path, os::OpenMode::update).write(offset, bytes);
    }
};

/// The names of the files synced, in order.
struct SyncLog : os::DiskHook {
    // Answering with the full size lets the change through whole; the hook just listens.
    std::size_t admit(const os::DiskChange& change) override {
        if (change.kind == os::DiskChange::Kind::sync) names.push_back(change.path.name());
        return change.size;
    }
    Texts names;
};

/// One write of each kind. After a fault the table must be as before the write or as after it.
const std::function<void(const TableFile&)> writes[]{
    // The long note makes this write change the memo as well as the table and the indexes.
    [](const TableFile& file) { file.open().append(item("novo", "item 15").set(obs, std::string(200, 'n'))); },
    [](const TableFile& file) {
        // The three rows share a description with a row of the fill, so equal keys meet in that
        // index.
        file.open().appendAll(std::vector{item("a", "item 1"), item("b", "item 1"), item("c", "item 1")});
    },
    [](const TableFile& file) { file.open().lock(3)->remove(); },
    [](const TableFile& file) {
        auto row = file.open().lock(5);
        row->set(codigo, "outro").set(obs, "mudou");
        row->commit();
    },
    [](const TableFile& file) { file.open().reindex(byDesc); },
    [](const TableFile& file) { file.openExclusive()->pack(); },
    [](const TableFile& file) { file.openExclusive()->clear(); },
    [](const TableFile& file) { file.openExclusive()->appendAll(std::vector(501, item("lote"))); },
};

class Interrupted : public Recovery, public testing::WithParamInterface<DiskFault> {};

// Each write is first run unharmed to learn its result, then run again from the same fill with the
// fault at change 1, 2, 3 and so on.
TEST_P(Interrupted, WriteLeavesTheTableWholeAndItsIndexesTrue) {
    const auto faults = support::DiskFaults::install(root.files());
    for (const auto& write : writes) {
        fill();
        const Model before = contents();
        write(file());
        const Model after = contents();

        for (std::size_t point = 1; !HasFailure(); ++point) {
            SCOPED_TRACE(format("write {}, change {}", &write - writes, point));
            fill();
            faults->strike(GetParam(), point);
            // Stays true unless the write returns normally. A write that returned must have left
            // the new state; one that threw may have left the old one.
            bool reported = true;
            try {
                write(file());
                reported = false;
            } catch (const Error&) {
                // Reported: the write may have left the table as it was.
            } catch (const support::SimulatedCrash&) {
                // As a power cut would: whatever was written so far stays.
            }
            // The write ended before its `point`th change, so every earlier point has been tried.
            if (!faults->struck()) break;
            // The checks below use the same file system and must not meet the fault again.
            faults->heal();

            Model found = contents();
            // Half of a row overwritten in place is the one thing that the file format cannot rule out.
            const bool torn = GetParam() == DiskFault::tornCrash && found.size() == before.size();
            EXPECT_TRUE(found == after || (reported && (found == before || torn)));
            Table items = file().open();
            expectAgrees(items, found);
            // The recovered table must also take a new row, with its note, and keep its indexes
            // true through it.
            found.push_back(Plain::of(item("fim").set(obs, "fim"), items.append(item("fim").set(obs, "fim"))));
            expectAgrees(items, found);
        }
        // A strike that was never reached is still set and would hit the fill of the next write.
        faults->heal();
    }
}

INSTANTIATE_TEST_SUITE_P(By, Interrupted,
                         testing::Values(DiskFault::crash, DiskFault::tornCrash, DiskFault::error,
                                         DiskFault::diskFull));

/// A table built aside takes the place of another with its memo: cut at any change, and then opened (for reading
/// first) or the replace run again, the table holds the old rows with their own notes or the new rows with theirs.
TEST_F(Recovery, ATableBuiltAsideTakesThePlaceOfAnotherWithItsOwnMemos) {
    const auto faults = support::DiskFaults::install(root.files());
    const TableFile built = file().at(os::Path{"novo"});
    // Makes both tables anew for every round, since a replace, whole or cut, changes what is
    // there: 30 rows to be replaced, and 12 others with notes of their own.
    const auto build = [&] {
        fill();
        Table rows = built.create();
        for (int n = 0; n < 12; ++n) rows.append(item(format("n{}", n), "novo", n).set(obs, format("nova nota {}", n)));
    };
    build();
    const Model before = contents();
    file().replaceWith(built);
    const Model after = contents();
    // Were the two models equal, finding one of them after a crash would prove nothing.
    ASSERT_NE(before, after);
    for (const bool runAgain : {false, true}) {
        for (std::size_t point = 1; !HasFailure(); ++point) {
            SCOPED_TRACE(format("run again {}, change {}", runAgain, point));
            build();
            faults->strike(DiskFault::crash, point);
            try {
                file().replaceWith(built);
            } catch (const support::SimulatedCrash&) {
                // As a power cut would: whatever was renamed so far stays.
            }
            if (!faults->struck()) break;
            faults->heal();
            const Model read = plainRows(file().openForReading().rows().withDeleted());
            EXPECT_TRUE(read == before || read == after);
            // The second run starts from whatever the first one left, and must still end with the
            // new rows.
            if (runAgain) file().replaceWith(built);
            const Model found = contents();
            // Without a second run, opening the table for writing must show the same rows as the
            // reading before it did.
            EXPECT_EQ(found, runAgain ? after : read);
            expectAgrees(file().open(), found);
        }
        faults->heal();
    }
}

/// A batch's appends reach the disk a megabyte at a time. Whatever write fails, the table keeps whole rows in their
/// order, its indexes agree with it, and the batch says that it failed unless every row is there.
TEST_F(Recovery, BigBatchThatFailsKeepsWholeRowsAndTrueIndexes) {
    constexpr int rows = 10'000;
    constexpr int readEvery = 5'000;
    const auto faults = support::DiskFaults::install(root.files());
    for (std::size_t point = 1; !HasFailure(); ++point) {
        SCOPED_TRACE(format("change {}", point));
        fill();
        const Model before = contents();
        // Counts changes to the table's own file alone; those to the memo and the indexes pass
        // unharmed.
        faults->strike(DiskFault::error, point, "item.dbf");
        bool reported = false;
        try {
            Table items = file().openExclusive().value();
            items.batch([&] {
                for (int n = 0; n < rows; ++n) {
                    items.append(item(format("b{}", n)));
                    // An index read in a batch is kept true by its later appends.
                    if (n % readEvery == 0) {
                        EXPECT_TRUE(items.contains(byCodigo, format("b{}", n)));
                    }
                }
            });
        } catch (const Error&) {
            reported = true;
        }
        if (!faults->struck()) break;
        faults->heal();

        const Model found = contents();
        // Must come before the comparison below, which reads as many rows of `found` as `before`
        // has and would run past a shorter one.
        ASSERT_GE(found.size(), before.size());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), found.begin()));
        for (std::size_t n = before.size(); n < found.size(); ++n) {
            // The new rows must be an unbroken run from the start: after 30 old rows, place 30
            // holds b0 and place 31 holds b1.
            ASSERT_EQ(found[n].codigo, format("b{}", n - before.size()));
        }
        // Missing rows are allowed only with an error. The reverse may happen: an error reported
        // though every row arrived.
        EXPECT_TRUE(reported || found.size() == before.size() + rows);
        const Table items = file().open();
        // One index that the batch kept, and one that it left to be rebuilt.
        EXPECT_EQ(plainRows(items.rows(byCodigo)), inOrderOf(byCodigo, found));
        EXPECT_EQ(plainRows(items.rows(byDesc)), inOrderOf(byDesc, found));
    }
}

TEST_F(Recovery, PowerCutMayKeepAnyMixOfOldAndNewIndexPages) {
    // The test takes the index file before and after an append and puts one sector at a time back
    // to its old bytes, as if that sector had never reached the disk.
    constexpr std::size_t sector = 512;
    fill();
    const os::Path path = file().indexPath(byDesc);
    const std::string old = root.files().read(path);
    file().open().appendAll(std::vector(8, item("x", "item 20")));
    const std::string current = root.files().read(path);
    // The expected order is worked out from the rows, not read from the index under test.
    const Model expected = inOrderOf(byDesc, contents());

    for (std::size_t lost = 0; lost < current.size(); lost += sector) {
        std::string mixed = current;
        // A sector past the end of the old file has no old bytes and becomes zeros. If the file
        // grew from 2048 to 3072 bytes, those at 2048 and 2560 would.
        mixed.replace(lost, sector, lost < old.size() ? old.substr(lost, sector) : std::string(sector, '\0'));
        // Each round writes a fresh copy of the new file, so one sector is lost at a time and
        // nothing that the last opening changed is carried over.
        root.files().write(path, mixed);
        ASSERT_EQ(plainRows(file().open().rows(byDesc)), expected) << "sector at " << lost;
    }
}

TEST_F(Recovery, PowerCutMayKeepTheCountOfAnAppendAndLoseItsRow) {
    fill();
    const Model before = contents();
    const std::uint64_t size = root.files().size(file().path());
    const auto faults = support::DiskFaults::install(root.files());
    // The place of the sync among the append's changes to the table's file. The row and the count
    // are written before it, as the check after the crash confirms; a change in the order of those
    // writes needs this number changed too.
    constexpr std::size_t theSync = 4;
    faults->strike(DiskFault::crash, theSync, "item.dbf");
    EXPECT_THROW(file().open().append(item("x")), support::SimulatedCrash);
    faults->heal();
    ASSERT_EQ(contents().size(), before.size() + 1);

    // Cuts the file back to its old length but leaves the header's new count, which now says 31
    // for 30 rows. Opening must not take the count at its word.
    root.files().open(file().path(), os::OpenMode::update).truncate(size);
    expectAgrees(file().open(), before);
}

TEST_F(Recovery, AppendCostsOneSyncHoweverManyIndexes) {
    fill();
    const auto log = std::make_shared<SyncLog>();
    // Set after the fill, so that the log holds the syncs of the two appends alone.
    root.files().setHook(log);
    file().open().append(item("a"));
    file().open().append(item("b").set(obs, "o memo vai antes"));
    // The first append has no note and syncs the table once. The second syncs the memo before the
    // table, so that no row on the disk points to a note that is not there. No index is synced.
    EXPECT_EQ(log->names, (Texts{"item.dbf", "item.fpt", "item.dbf"}));
}

TEST_F(Recovery, ACreatedTableAndItsMemoAreOnTheDiskBeforeItIsUsed) {
    file().remove().orThrow();
    const auto log = std::make_shared<SyncLog>();
    root.files().setHook(log);
    file().create();
    EXPECT_EQ(log->names, (Texts{"item.dbf", "item.fpt"}));
}

TEST_F(Recovery, IndexesDeletedUnderOpenTablesComeBackWithoutExclusiveUse) {
    fill();
    Table one = file().open();
    Table other = file().open();
    expectAgrees(one, contents());
    EXPECT_EQ(support::removeFiles(root.files(), root.files().home() / "*.idx"), std::size(indexes));
    // Both handles were open when the index files went. Each appends a row, and each must then see
    // the other's row as well as its own through indexes that agree.
    other.append(item("a"));
    one.append(item("b"));
    expectAgrees(other, contents());
    expectAgrees(one, contents());
}

/// The spoilt tables of other programs have a table of their own cases.
TEST_F(Recovery, DamagedTableOrMemoGivesAClearError) {
    const auto cut = [&](const os::Path& path, std::uint64_t size) {
        root.files().open(path, os::OpenMode::update).truncate(size);
    };
    const os::Path dbf = file().path();
    const os::Path fpt = file().memoPath();
    // In the dbf format the first field's description starts at byte 32 and keeps its width at
    // byte 16 of it. In the fpt format a memo block keeps its length at byte 4, so the 0xFF bytes
    // claim a note far longer than the file.
    const std::pair<std::function<void()>, ErrorNumber> cases[]{
        {[&] { cut(dbf, 10); }, ErrorNumber::notATable},
        {[&] { cut(dbf, 100); }, ErrorNumber::notATable},
        {[&] { overwrite(dbf, 0, "PK"); }, ErrorNumber::notATable},
        {[&] { overwrite(dbf, 32 + 16, "\x7F"); }, ErrorNumber::notATable},
        {[&] { root.files().remove(fpt); }, ErrorNumber::memoDamaged},
        {[&] { cut(fpt, 600); }, ErrorNumber::memoDamaged},
        {[&] { overwrite(fpt, 512 + 4, "\xFF\xFF\xFF\xFF"); }, ErrorNumber::memoDamaged},
    };
    for (const auto& [damage, number] : cases) {
        // Every case starts from a whole table, as the damage of the last one stays on the disk.
        fill();
        damage();
        EXPECT_THAT([&] { contents(); }, throwsError(number));
    }
}

TEST_F(Recovery, GarbledFilesNeverCrashAndGarbledIndexesNeverMislead) {
    // The fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 random{7};
    for (int round = 0; round < 600 && !HasFailure(); ++round) {
        fill();
        const Model model = contents();
        // Takes the table, the memo and an index in turn.
        const os::Path path = std::array{file().path(), file().memoPath(), file().indexPath(byDesc)}[round % 3];
        std::string bytes = root.files().read(path);
        // Even rounds hit anywhere in the file, odd ones only its first 350 bytes, so that the
        // start of the file gets a good share of the hits.
        const std::size_t reach = round % 2 == 0 ? bytes.size() : 350;
        for (int hit = 0; hit < 1 + round % 5; ++hit) bytes[random() % reach] = static_cast<char>(random());
        // Every seventh round also cuts the file short, possibly to nothing.
        if (round % 7 == 0) bytes.resize(random() % bytes.size());
        root.files().write(path, bytes);

        // An index can be made again from the rows, so damage to it must not show at all: the
        // append works and the contents are exact.
        if (path.extension() == ".idx") {
            file().open().append(item("zz", "zz"));
            EXPECT_EQ(contents().size(), model.size() + 1);
            expectAgrees(file().open(), contents());
            continue;
        }
        // Damage to the rows or notes themselves may go unnoticed or raise an Error that names the
        // file. Another kind of exception is not caught here and fails the test.
        try {
            Table items = file().open();
            for (const IndexDef* index : indexes) plainRows(items.rows(*index));
            items.append(item("a").set(obs, "b"));
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("item."));
        }
    }
}

}  // namespace
}  // namespace orvak::tables::sample
