/*
 * Runs the ways of writing to a table through a guard that closes one column, `venda`. One test
 * expects each write that would change the column to be refused with the file's bytes untouched;
 * the other expects writes that keep it, and openings without the guard, to pass. The fixture
 * makes the table without a guard, and each case then takes a new guarded file from it.
 */
#include <functional>
#include <memory>

#include "platform/tables/test_fixture.h"

namespace orvak::tables {
namespace {

using namespace sample;

class GuardedColumns : public Fixture {
protected:
    // Row A gets a price before any guard is in place, so the tests have a value to keep or
    // change.
    GuardedColumns() {
        Table items = tableWith({"A", "B"});
        items.update(*items.find(byCodigo, {"A"}), [](Row& row) { row.set(venda, 12); }).orThrow();
    }

    TableFile guarded() const {
        // The guard compares addresses, so this must be the very definition that the file is
        // opened with.
        return file().guarded(std::make_shared<ColumnGuard>(
            std::vector<ColumnGuard::Closed>{{&table, venda.name, Error{ErrorNumber::refused, "closed"}}}));
    }

    // The raw bytes of the file, so that even a write done in part would show.
    std::string stored() const { return root.files().read(file().path()); }
    Row first() const { return *file().openForReading().find(byCodigo, {"A"}); }
};

TEST_F(GuardedColumns, EveryWriteThatChangesAClosedColumnIsRefusedBeforeAByteIsWritten) {
    // Also changes `quant`, which is open: one closed column is enough to refuse the whole write.
    const auto reprices = [](Row& row) { row.set(venda, 99).set(quant, 1); };
    const auto alone = [&] { return guarded().openExclusive().value(); };
    // Some writes return their error where others throw it; throwing it here lets one check serve
    // for all.
    const auto refusedAsResult = [](const Result<void>& written) {
        if (!written) throw written.error();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> writes{
        {"commit",
         [&] {
             LockedRow row = guarded().open().lock(first()).value();
             reprices(row);
             row.commit();
         }},
        {"commit all",
         [&] {
             Table items = guarded().open();
             std::vector<LockedRow> rows;
             rows.push_back(items.lock(first()).value());
             reprices(rows.front());
             items.commitAll(rows);
         }},
        {"update", [&] { refusedAsResult(guarded().open().update(first(), reprices)); }},
        {"update as read", [&] { refusedAsResult(guarded().open().updateAsRead(first(), reprices)); }},
        {"update all",
         [&] {
             Table items = guarded().open();
             refusedAsResult(items.updateAll(items.rows(), reprices));
         }},
        {"update all alone",
         [&] {
             Table items = alone();
             refusedAsResult(items.updateAll(items.rows(), reprices));
         }},
        {"append priced", [&] { guarded().open().append(item("C").set(venda, 5)); }},
        {"append many, the last priced",
         [&] {
             // Only the last of 600 rows breaks the rule, so rows written before all are judged
             // would show in the file.
             std::vector<Row> rows(600, item("D"));
             rows.back().set(venda, 1);
             guarded().open().appendAll(rows);
         }},
        {"append another table's rows",
         [&] {
             Table items = guarded().open();
             // Row A comes with its price of 12. Appended, it is a new row, where anything but a
             // blank is refused, even a value the table already holds.
             items.appendAll(file().openForReading().rows());
         }},
        {"another opening of the same guarded file",
         [&] {
             // The guard has to carry over to a file derived with `at`.
             LockedRow row = guarded().at("item").open().lock(first()).value();
             row.set(venda, 1);
             row.commit();
         }},
    };
    // Taken once: as no write may change the file, every case starts from the same bytes and their
    // order does not matter.
    const std::string before = stored();
    for (const auto& [how, write] : writes) {
        SCOPED_TRACE(how);
        EXPECT_THAT(write, throwsError(ErrorNumber::refused));
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(GuardedColumns, WritesThatKeepTheClosedColumnAndOpeningsWithoutTheGuardPass) {
    Table items = guarded().open();
    // Setting the price to the 12 it already has passes, because values are compared, not whether
    // a column was set.
    items.update(first(), [](Row& row) { row.set(quant, 3).set(venda, 12); }).orThrow();
    items.append(item("C", "new", 1));
    items.remove(*items.find(byCodigo, {"B"})).orThrow();
    EXPECT_EQ(first()[quant], 3);

    // An opening for reading bears no guard, and one made without it writes the column.
    EXPECT_EQ(guarded().openForReading().find(byCodigo, {"A"})->get(venda), 12);
    file().open().update(first(), [](Row& row) { row.set(venda, 7); }).orThrow();
    // A null guard lifts the one before it. The price differs from the 7 just written, so the
    // check below can only be met by this write.
    guarded().guarded(nullptr).open().update(first(), [](Row& row) { row.set(venda, 8); }).orThrow();
    EXPECT_EQ(first()[venda], 8);
}

}  // namespace
}  // namespace orvak::tables
