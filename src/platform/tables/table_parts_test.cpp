/*
 * Compares the rows that `Table::forEachInParts` and `Table::records` show with those of one plain
 * loop. Visits to a shared table run on several threads at once, so they record into a locked
 * `Seen` or into atomic counters, which are checked after the call has returned. Parts after the
 * first read through openings of their own, while exclusive use gets a single visit on the calling
 * thread. An empty table, a cut file, appends during the reading and a part that throws are
 * covered too.
 */
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/tables/test_fixture.h"

// Reading one table in parts at once: each part is a run of neighbouring rows in stored order, and the parts together
// are exactly what one loop in stored order shows.
namespace orvak::tables::sample {
namespace {

using TableParts = Fixture;

/// What each part saw: the record numbers and codes, in the order visited.
struct Seen {
    std::mutex guard;
    std::map<int, std::vector<std::pair<RecordNumber, std::string>>> parts;

    void begin(int part) {
        const std::lock_guard lock{guard};
        // Makes the entry although the part may have no live row: with 3 rows in 3 parts, part 1
        // is row 2 alone, which is deleted, and it must still count as visited.
        parts[part];
    }
    void add(int part, const Row& row) {
        const std::lock_guard lock{guard};
        parts[part].emplace_back(row.number(), row[codigo]);
    }
    /// Every part's rows one after the other, in the order of the parts.
    std::vector<std::pair<RecordNumber, std::string>> joined() const {
        // Takes no lock, so it may be called only once `forEachInParts` has returned. The map
        // keeps the parts in order, whichever thread wrote first.
        std::vector<std::pair<RecordNumber, std::string>> all;
        for (const auto& [part, rows] : parts) all.insert(all.end(), rows.begin(), rows.end());
        return all;
    }
};

std::vector<std::pair<RecordNumber, std::string>> inStoredOrder(const Table& table) {
    std::vector<std::pair<RecordNumber, std::string>> rows;
    for (const Row& row : table.rows()) rows.emplace_back(row.number(), row[codigo]);
    return rows;
}

Texts codes(int count) {
    Texts made;
    for (int number = 1; number <= count; ++number) made.push_back(format("C{}", number));
    return made;
}

TEST_F(TableParts, RecordsAreARangeInStoredOrderForEveryWayOfReading) {
    Table items = tableWith(codes(8));
    items.lock(4)->remove();
    items.update(*items.read(5), [](Row& row) { row.set(quant, 7).set(obs, "memo of five"); }).orThrow();

    // The end is exclusive: records 3 to 6, of which 4 is deleted, so three rows count and the sum
    // is row 5's 7 alone.
    const Rows range = items.records(3, 7);
    EXPECT_EQ(column(range), (Texts{"C3", "C5", "C6"}));
    EXPECT_EQ(column(range.reversed()), (Texts{"C6", "C5", "C3"}));
    EXPECT_EQ(column(range.withDeleted()), (Texts{"C3", "C4", "C5", "C6"}));
    EXPECT_EQ(range.first()->number(), 3);
    EXPECT_EQ(range.last()->number(), 6);
    EXPECT_EQ(range.count(), 3);
    EXPECT_EQ(range.sum(quant), 7);
    EXPECT_EQ(column(items.records(3, 7).reversed(), obs), (Texts{"", "memo of five", ""}));

    Cursor cursor = range.cursor();
    EXPECT_FALSE(cursor.goTo(2));
    EXPECT_FALSE(cursor.goTo(7));
    ASSERT_TRUE(cursor.goTo(6));
    // The failed move leaves the cursor on 6: from there two steps back pass 5, skip the deleted 4
    // and reach 3.
    EXPECT_FALSE(cursor.next());
    ASSERT_TRUE(cursor.previous() && cursor.previous());
    EXPECT_EQ(cursor.row()[codigo], "C3");
    EXPECT_FALSE(cursor.previous());

    EXPECT_EQ(column(items.records(7, 100)), (Texts{"C7", "C8"}));
    EXPECT_EQ(column(items.records(-5, 3)), (Texts{"C1", "C2"}));
    EXPECT_TRUE(items.records(5, 5).empty());
    EXPECT_TRUE(items.records(6, 2).reversed().empty());
    EXPECT_TRUE(items.records(9, 12).empty());
}

TEST_F(TableParts, PartsCoverEveryRowOnceInStoredOrder) {
    // Many rows for the last cases, so that a part needs several read-aheads.
    for (const int rows : {1, 3, 10, 1'500}) {
        // `tableWith` appends to what the file holds, so each size starts from an emptied table.
        // The exclusive `Table` answered is dropped at once, or the next opening would be refused.
        file().create();
        Table items = tableWith(codes(rows));
        for (RecordNumber number = 2; number <= rows; number += 3) items.lock(number)->remove();
        // With 10 rows in 4 parts the runs are 1-2, 3-5, 6-7 and 8-10; with 3 rows in 16 parts
        // only 3 are made.
        for (const int parts : {1, 2, 3, 4, 16}) {
            Seen seen;
            items.forEachInParts(parts, [&](const TablePart& part) {
                seen.begin(part.number);
                for (const Row& row : part.rows) seen.add(part.number, row);
            });
            SCOPED_TRACE(format("{} rows in {} parts", rows, parts));
            EXPECT_EQ(seen.joined(), inStoredOrder(items));
            // Parts beyond the rows are not made.
            ASSERT_EQ(static_cast<int>(seen.parts.size()), std::min(parts, rows));
            EXPECT_EQ(seen.parts.rbegin()->first, std::min(parts, rows) - 1);
        }
    }
}

TEST_F(TableParts, EachPartHasItsOwnOpeningAndReadsItsMemos) {
    Table items = file().open();
    for (int number = 1; number <= 40; ++number)
        items.append(item(format("C{}", number)).set(obs, format("note {}", number)));
    std::atomic<int> others{0};
    std::atomic<int> wrongMemos{0};
    items.forEachInParts(4, [&](const TablePart& part) {
        // Part 0 is given the caller's own table; each of the other three has its own opening, and
        // so a layout at another address.
        if (part.number > 0 && &part.table.layout() != &items.layout()) ++others;
        for (const Row& row : part.rows) {
            if (row[obs] != format("note {}", row.number())) ++wrongMemos;
        }
    });
    EXPECT_EQ(others, 3);
    EXPECT_EQ(wrongMemos, 0);
}

// The number of parts is clamped to at least 1, and that part's range ends before record 1. It
// runs on this thread, so the vector needs no lock.
TEST_F(TableParts, AnEmptyTableIsOneEmptyPart) {
    const Table items = file().open();
    std::vector<int> parts;
    items.forEachInParts(4, [&](const TablePart& part) {
        parts.push_back(part.number);
        EXPECT_TRUE(part.rows.empty());
    });
    EXPECT_EQ(parts, std::vector<int>{0});
}

TEST_F(TableParts, RowsThatAnotherStationAppendsMeanwhileAreNotVisited) {
    const Table items = tableWith(codes(1'000));
    const auto before = inStoredOrder(items);
    Seen seen;
    items.forEachInParts(3, [&](const TablePart& part) {
        Table other = file().open();
        for (const Row& row : part.rows) {
            seen.add(part.number, row);
            // The ranges were fixed by the count taken before the visits. Ten numbers are
            // divisible by 100, so ten rows are appended, and none may show up in `seen`.
            if (row.number() % 100 == 0) other.append(item(format("N{}", row.number())));
        }
    });
    EXPECT_EQ(seen.joined(), before);
    EXPECT_EQ(items.recordCount(), 1'010);
}

TEST_F(TableParts, ACutTableReadsItsWholeRowsAsOneLoopDoes) {
    const Table written = tableWith(codes(50));
    const os::Path& path = written.path();
    const std::uint64_t size = root.files().status(path)->size;
    constexpr std::uint64_t halfARow = 20;
    // Cuts into row 50, which leaves 49 whole rows to read.
    root.files().open(path, os::OpenMode::update).truncate(size - 1 - halfARow);

    const Table items = file().open();
    EXPECT_NE(items.damage(), "");
    Seen seen;
    items.forEachInParts(4, [&](const TablePart& part) {
        for (const Row& row : part.rows) seen.add(part.number, row);
    });
    EXPECT_EQ(seen.joined(), inStoredOrder(items));
    EXPECT_EQ(seen.joined().size(), 49U);
}

TEST_F(TableParts, ExclusiveUseIsReadInOnePartHere) {
    tableWith(codes(20));
    const Table items = *file().openExclusive();
    const auto here = std::this_thread::get_id();
    Seen seen;
    items.forEachInParts(4, [&](const TablePart& part) {
        EXPECT_TRUE(std::this_thread::get_id() == here);
        for (const Row& row : part.rows) seen.add(part.number, row);
    });
    EXPECT_EQ(seen.parts.size(), 1U);
    EXPECT_EQ(seen.joined().size(), 20U);
}

TEST_F(TableParts, AFailureIsRethrownOnceEveryPartHasStopped) {
    const Table items = tableWith(codes(400));
    std::atomic<int> finished{0};
    const auto failInPart = [&](int failing) {
        items.forEachInParts(4, [&](const TablePart& part) {
            if (part.number == failing) throw std::runtime_error{format("part {}", failing)};
            for (const Row& row : part.rows) static_cast<void>(row[codigo]);
            ++finished;
        });
    };
    // Part 0 throws on the calling thread, where the futures' destructors wait for the others;
    // part 2 throws through its future's `get`, and unwinding then waits for part 3. Either way
    // three parts have finished before the exception arrives.
    for (const int failing : {0, 2}) {
        finished = 0;
        EXPECT_THROW(failInPart(failing), std::runtime_error);
        EXPECT_EQ(finished, 3);
    }
}

}  // namespace
}  // namespace orvak::tables::sample
