/*
 * Drives tables, cursors, row locks and `TableFile` against files in the fixture's folder. A
 * second `Table` from `file().open()` stands for another terminal: what one opening writes, locks
 * or removes must show in the other. The lifetime of temporaries matters, since a lock or an
 * opening lasts as long as its object, and a step that needs exclusive use or a free row works
 * only once the earlier object is gone.
 */
#include "platform/tables/engine/bytes.h"
#include "platform/tables/held_rows.h"
#include "platform/tables/test_fixture.h"

namespace orvak::tables::sample {
namespace {

using Tables = Fixture;
constexpr Patience noWait{0};

TEST_F(Tables, SeeksWholeValuesPrefixesAndRanges) {
    const Table items = tableWith({"10011", "2", "1001", "ABCDEF", "1001", "100"});
    // Equal keys stand in record order, so the two rows of 1001 are found as 3 first and 5 last. A
    // search takes whole values: 10 is only the start of a code and finds nothing.
    EXPECT_EQ(items.find(byCodigo, "1001")->number(), 3);
    EXPECT_EQ(items.matching(byCodigo, "1001").last()->number(), 5);
    EXPECT_FALSE(items.find(byCodigo, "10"));
    EXPECT_FALSE(items.find(byCodigo, ""));
    EXPECT_FALSE(items.find(byCodigo, "ABCDEFG"));
    EXPECT_TRUE(items.find(byCodigo, "ABCDEF   "));
    EXPECT_EQ(column(items.startingWith(byCodigo, "1001")), (Texts{"1001", "1001", "10011"}));
    EXPECT_EQ(column(items.between(byCodigo, "1001", "2").reversed()), (Texts{"2", "10011", "1001", "1001"}));
    EXPECT_EQ(column(items.between(byCodigo, {}, "1001")), (Texts{"100", "1001", "1001"}));
    EXPECT_EQ(items.nearest(byCodigo, "3")->get(codigo), "ABCDEF");
    EXPECT_FALSE(items.nearest(byCodigo, "B"));
}

TEST_F(Tables, ComposesSoughtKeysAsTheIndexDoes) {
    Table items = file().open();
    items.append(item("AB1", "Pão doce", "-1.5"_d).set(data, {2024, 1, 31}));
    items.append(item("AB2", "PÃO", 10).set(data, {2024, 2, 1}));
    // Case is ignored, and the shorter description is padded in the key, so PÃO sorts before Pão
    // doce and AB2 comes first.
    EXPECT_EQ(column(items.startingWith(byDesc, "pão")), (Texts{"AB2", "AB1"}));
    EXPECT_EQ(column(items.matching(byDesc, {"pão", "AB2"})), Texts{"AB2"});
    // No row has the code AB999: the key holds only the start of the code, then the date as year,
    // month and day, which is why 202401 below selects January.
    EXPECT_EQ(column(items.matching(byData, {"AB999", Date{2024, 2, 1}})), Texts{"AB2"});
    EXPECT_EQ(column(items.startingWith(byData, {"AB", "202401"})), Texts{"AB1"});
    EXPECT_EQ(column(items.between(byQuant, -2, 9)), Texts{"AB1"});
}

TEST_F(Tables, CursorMovesBothWaysAndKeepsItsPlaceThroughOthersWrites) {
    const Table items = tableWith({"A", "C", "E", "G"});
    for (const Rows& rows : {items.rows(), items.rows(byCodigo)}) {
        Cursor cursor = rows.cursor();
        ASSERT_TRUE(cursor.last() && cursor.previous());
        EXPECT_EQ(cursor.row()[codigo], "E");
        EXPECT_TRUE(cursor.goTo(1));
        EXPECT_FALSE(cursor.previous());
        EXPECT_EQ(cursor.row()[codigo], "A");
    }
    Cursor cursor = items.between(byCodigo, "C", "E").cursor();
    EXPECT_FALSE(cursor.goTo(1));
    EXPECT_FALSE(cursor.seek("F"));
    // A is below the range, so the seek lands on its first row, C. Another opening then adds D and
    // removes C, and the cursor still goes on from C's place to D, with nothing left before it.
    ASSERT_TRUE(cursor.seek("A"));
    Table other = tableWith({"D"});
    other.lock(byCodigo, "C")->remove();
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.row()[codigo], "D");
    EXPECT_FALSE(cursor.previous());
}

TEST_F(Tables, LoopVisitsEachRowOnceThoughItsBodyMovesAndAddsRows) {
    Table items = tableWith({"A", "B", "C"});
    for (const Row& row : items.rows(byCodigo)) {
        // The lock ends with this statement, or `update` on the next line would find the row held.
        items.lock(row)->set(codigo, row[codigo] + "x");  // Never committed.
        // The new code moves the row ahead of the loop in index order, and D lands ahead as well,
        // yet neither is visited. Three D rows at the end show that the body ran three times.
        items.update(row, [&](Row& changed) { changed.set(codigo, "Z" + row[codigo]); }).orThrow();
        items.append(item("D"));
    }
    EXPECT_EQ(column(items.rows()), (Texts{"ZA", "ZB", "ZC", "D", "D", "D"}));
}

TEST_F(Tables, LoopSeesWhatItsBodyWroteAheadThroughAnotherOpening) {
    const Table items = tableWith({"A", "B", "C"});
    Texts seen;
    for (const Row& row : items.rows()) {
        seen.push_back(row[codigo]);
        // Row 2 is deleted while the loop stands on row 1, so a copy of it read ahead must not be
        // shown.
        if (row.number() == 1) file().open().lock(2)->remove();
    }
    EXPECT_EQ(seen, (Texts{"A", "C"}));
}

TEST_F(Tables, RowLockExcludesOthersUntilItEndsAndReadsAfresh) {
    Table mine = tableWith({"A", "B"});
    Table theirs = file().open();
    const Row seenEarlier = *mine.read(1);
    {
        auto held = theirs.lock(byCodigo, "A");
        EXPECT_TRUE(isHeld(mine.lock(seenEarlier, noWait).error()));
        EXPECT_TRUE(isHeld(theirs.lock(seenEarlier, noWait).error()));
        EXPECT_TRUE(mine.lock(byCodigo, "B", noWait));
        held->add(quant, 5);
        held->commit();
        EXPECT_EQ(mine.read(1)->get(quant), 5);
    }
    EXPECT_EQ(mine.lock(seenEarlier)->get(quant), 5);
    theirs.remove(seenEarlier).orThrow();
    EXPECT_TRUE(isMissing(mine.lock(seenEarlier).error()));
    EXPECT_TRUE(isMissing(mine.lock(byCodigo, "A").error()));
    // A deleted row is still reached by its number, whereas locking it by key or through a row
    // read earlier answers that it is missing.
    mine.lock(1)->recall();
    EXPECT_TRUE(theirs.contains(byCodigo, "A"));
}

/// What one terminal read is written over only while it is still so: a field or memo saved elsewhere since, or a
/// deletion, refuses the lock and writes nothing; with fields named, only those count.
TEST_F(Tables, RowLockedAsReadRefusesWhatAnotherTerminalSavedSince) {
    Table mine = tableWith({"A", "B"});
    Table theirs = file().open();
    const Row first = *mine.read(1);
    const Row second = *mine.read(2);
    theirs.update(first, [](Row& row) { row.set(desc, "THEIRS"); }).orThrow();
    theirs.update(second, [](Row& row) { row.set(obs, "their note"); }).orThrow();

    for (const Row& seen : {first, second}) {
        const Result<void> written = mine.updateAsRead(seen, [](Row& row) { row.set(quant, 7); });
        ASSERT_FALSE(written);
        EXPECT_TRUE(isChanged(written.error()));
        EXPECT_EQ(written.error().message(), "Registro alterado em outro terminal. Não foi possível fazer alteração.");
    }
    EXPECT_EQ(mine.rows().sum(quant), 0);
    EXPECT_EQ(mine.read(1)->get(desc), "THEIRS");

    const FieldSpec untouched[]{quant, data};
    // Only `desc` was saved elsewhere, so a lock that names `quant` and `data` succeeds although
    // the reading is old.
    EXPECT_TRUE(mine.lockAsRead(first, untouched));
    const FieldSpec touched[]{quant, desc};
    EXPECT_TRUE(isChanged(mine.lockAsRead(first, touched).error()));
    const Row fresh = *mine.read(1);
    EXPECT_TRUE(mine.updateAsRead(fresh, [](Row& row) { row.set(quant, 7); }));

    theirs.remove(*theirs.read(1)).orThrow();
    const auto removed = mine.lockAsRead(fresh);
    ASSERT_FALSE(removed);
    EXPECT_TRUE(isMissing(removed.error()));
    EXPECT_EQ(removed.error().message(), "Registro excluido em outro terminal. Não foi possível fazer alteração.");
    const auto held = theirs.lock(2);
    EXPECT_TRUE(isHeld(mine.lockAsRead(*mine.read(2)).error()));
}

TEST_F(Tables, RowReadBeforeItsTableWasPackedIsNotMistakenForAnother) {
    const Row second = *tableWith({"A", "B", "C"}).read(2);
    file().open().lock(1)->remove();
    file().openExclusive()->pack();
    Table items = file().open();
    // After the pack B is record 1 and C is record 2. Going by number alone, the old reading of B
    // would lock C, so it must answer missing.
    EXPECT_TRUE(isMissing(items.lock(second).error()));
    for (const Row& row : items.rows()) EXPECT_TRUE(items.lock(row));
}

TEST_F(Tables, UpdateAllWritesNothingWhenARowIsHeldOrRefusesItsValue) {
    Table items = tableWith({"A", "B"});
    {
        const auto held = file().open().lock(2);
        EXPECT_FALSE(items.updateAll(items.rows(), [](Row& row) { row.set(quant, 1); }));
    }
    // Row 1 takes its value and row 2 overflows the field. The sum of 0 below shows that row 1 was
    // not written either.
    const auto overflowSecond = [](Row& row) { row.set(quant, row.number() == 1 ? 1 : 1'000'000'000); };
    EXPECT_THROW(items.updateAll(items.rows(), overflowSecond).orThrow(), Error);
    EXPECT_EQ(items.rows().sum(quant), 0);
}

/// A total reads the rows a block at a time: it must agree with the rows themselves across blocks, deleted rows,
/// blanks, orders and a spoilt value, which throws as reading the row does.
TEST_F(Tables, SumAgreesWithItsRows) {
    constexpr int rows = 2'500;
    std::vector<Row> added;
    for (int n = 1; n <= rows; ++n) {
        Row row = Row{table}.set(emp, "00").set(codigo, std::to_string(n));
        // Each seventh row stays blank, and the numbers run from below zero to above it: n = 1
        // gives -39963 and n = 2500 gives 52500, before scaling.
        if (n % 7 != 0) row.set(quant, Decimal::scaled(n * 37 - 40'000, 2));
        added.push_back(row);
    }
    Table items = file().open();
    items.appendAll(added);
    for (int n = 3; n <= rows; n += 11) items.lock(n)->remove();

    const auto plainSum = [](const Rows& some) {
        Decimal total;
        for (const Row& row : some) total += row[quant];
        return total;
    };
    for (const Rows& some : {items.rows(), items.rows().withDeleted(), items.rows().reversed(), items.rows(byCodigo)}) {
        EXPECT_EQ(some.sum(quant), plainSum(some));
    }
    // Shows that the deleted rows hold a total other than 0; otherwise the comparison above could
    // not tell whether they were left out.
    EXPECT_NE(items.rows().sum(quant), items.rows().withDeleted().sum(quant));

    const Layout& layout = items.blank().layout();
    const std::string header = root.files().read(file().path()).substr(0, 10);
    // Bytes 8 and 9 of the header hold its length, and 2'000 rows further on stands row 2001. The
    // deletions hit 3, 14, 25 and so on, not 2001, so a sum has to read it.
    const std::uint64_t spoilt = loadLittle<std::uint16_t>(&header[8]) + std::uint64_t{2'000} * layout.rowSize();
    root.files().open(file().path(), os::OpenMode::update).write(spoilt + layout.find(quant)->offset, "1X3");
    EXPECT_THAT([&] { file().open().rows().sum(quant); }, throwsError(ErrorNumber::tableDamaged));
    EXPECT_THAT([&] { plainSum(file().open().rows()); }, throwsError(ErrorNumber::tableDamaged));
}

TEST_F(Tables, CommitsLockedRowsTogetherAndKeepsTheirLocks) {
    Table items = tableWith({"A", "B"});
    std::vector<LockedRow> locked;
    for (RecordNumber number : {1, 2}) locked.push_back(*items.lock(number));
    for (LockedRow& row : locked) row.set(quant, row.number());
    items.commitAll(locked);
    EXPECT_EQ(file().open().rows().sum(quant), 3);
    EXPECT_FALSE(file().open().lock(2));
    // Frees the rows, or the lock taken on row 1 through `other` would be refused.
    locked.clear();
    Table other = file().open();
    std::vector<LockedRow> elsewhere;
    elsewhere.push_back(*other.lock(1));
    EXPECT_THROW(items.commitAll(elsewhere), std::logic_error);
}

TEST_F(Tables, OneRowTableGetsItsRowWhenFirstLocked) {
    Table items = file().open();
    EXPECT_EQ(items.firstOrBlank()[quant], 0);
    for (int turn = 0; turn < 2; ++turn) {
        auto row = items.lockFirst();
        row->add(quant, 1);
        row->commit();
    }
    EXPECT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.firstOrBlank()[quant], 2);
}

TEST_F(Tables, ExclusiveUseAndSharedUseExcludeEachOther) {
    EXPECT_FALSE(file().at("NADA.DBF").isFree()) << "a table that is not there is not free";
    {
        Table shared = tableWith({"A"});
        EXPECT_FALSE(file().isFree());
        EXPECT_TRUE(isHeld(file().openExclusive().error()));
        EXPECT_TRUE(isHeld(file().remove().error()));
        // Making a table anew needs exclusive use as well, and is refused before the existing one
        // is emptied, as the count of 1 below shows.
        EXPECT_THAT([&] { file().create(); }, throwsError(ErrorNumber::heldByThisProgram));
        EXPECT_THAT([&] { shared.pack(); }, throwsError(ErrorNumber::exclusiveUseRequired));
        EXPECT_EQ(shared.recordCount(), 1);
    }
    EXPECT_TRUE(file().isFree());
    {
        Table exclusive = *file().openExclusive();
        exclusive.pack();
        EXPECT_THAT([&] { file().open(); }, throwsError(ErrorNumber::heldByThisProgram));
    }
    file().remove().orThrow();
    EXPECT_EQ(root.names("*"), Texts{});
    EXPECT_THAT([&] { file().open(); }, throwsError(ErrorNumber::fileNotFound));
}

TEST_F(Tables, OldTableIsIndexedAsItIsAndRebuiltByName) {
    // Lacks `desc`, has the memo field first and a field that the definition does not know. The
    // index on `desc` works all the same, with the code deciding the order.
    constexpr FieldSpec oldFields[]{obs, {"codigo", FieldType::text, 3}, {"gone", FieldType::date}};
    {
        Table old = file().create(oldFields, Level::older);
        for (const char* code : {"B", "X", "A"}) old.append(item(code).set(obs, code));
        old.lock(byCodigo, "X")->remove();
        EXPECT_EQ(column(old.rows(byDesc)), (Texts{"A", "B"}));
    }
    file().rebuild().orThrow();
    const Table items = file().open();
    EXPECT_TRUE(items.has(desc));
    EXPECT_FALSE(items.layout().has("gone"));
    EXPECT_EQ(items.recordCount(), 2);
    EXPECT_EQ(column(items.rows(byCodigo), obs), (Texts{"A", "B"}));
    EXPECT_EQ(root.names("item*"), (Texts{"item.dbf", "item.fpt"}));
}

TEST_F(Tables, IndexOfAnotherCompanyFollowsWritesThatItWasNotPartOf) {
    Table ours = file().open();
    const Table theirs = file({.company = "07"}).open();
    // Both rows belong to company 07, though written through an opening for company 00. `theirs`
    // must find them in quant07.idx, and must also find the value changed after that index has
    // been in use.
    ours.append(item("A", "", 1).set(emp, "07"));
    ours.append(item("B", "", 2).set(emp, "07"));
    EXPECT_EQ(column(theirs.rows(byQuant)), (Texts{"A", "B"}));
    ours.update(*ours.read(2), [](Row& row) { row.set(quant, -1); }).orThrow();
    EXPECT_EQ(theirs.find(byQuant, -1).value()[codigo], "B");
    EXPECT_TRUE(ours.rows(byQuant).empty());
    EXPECT_EQ(root.names("quant*"), (Texts{"quant00.idx", "quant07.idx"}));
}

TEST_F(Tables, CopiesAndWorkstationTablesHaveIndexFilesOfTheirOwn) {
    const Table items = tableWith({"B", "A"});
    Table copy = file().at("copia").create(items.layout());
    copy.appendAll(items.rows(byCodigo));
    EXPECT_EQ(copy.find(byCodigo, "A")->number(), 1);

    TableDef work = table;
    work.perWorkstation = true;
    // `work` must outlive the `TableFile`, which keeps a pointer to it. The workstation goes
    // before both names, giving 03item.dbf and 03codigo.idx, while the copy's index takes the
    // prefix copia_.
    TableFile{root.files(), root.files().home(), work, {.workstation = "03"}}.openOrCreate().reindex(byCodigo);
    EXPECT_EQ(root.names("*codigo.idx"), (Texts{"03codigo.idx", "codigo.idx", "copia_codigo.idx"}));
    EXPECT_TRUE(root.files().exists("03item.dbf"));

    // A copy named by a number or a key stays beside the table, whatever the value.
    EXPECT_EQ(file().at(R"(sub\copia)").path(), file().path().parent() / R"(sub\copia.dbf)");
    // Paths that climb out of the folder, a drive-relative one and a Windows device name: each is
    // refused by `at` itself, before any opening.
    for (const char* name : {R"(..\copia)", R"(NF\..\..\item)", "C:copia", "CON"}) {
        EXPECT_THROW(static_cast<void>(file().at(name)), Error) << name;
    }
}

/// A run of appends cut short after some rows: run again, it appends only the rest, a row that comes twice included.
TEST_F(Tables, OnlyTheRowsNotYetHeldAreLeftToAppend) {
    Table items = tableWith({"B", "A"});
    const std::vector<Row> wanted{item("A"), item("B"), item("B"), item("C"), item("A", "OTHER")};
    // Equal rows are matched one for one: the single B held covers one of the two wanted, and A
    // with another description is a different row. Left to append are B, C and that A.
    const std::vector<Row> missing = notYetHeld(wanted, items.rows().toVector());
    items.appendAll(missing);
    EXPECT_EQ(column(items.rows()), (Texts{"B", "A", "B", "C", "A"}));
    EXPECT_TRUE(notYetHeld(wanted, items.rows().toVector()).empty());
    EXPECT_EQ(notYetHeld(wanted, {}).size(), wanted.size());
}

}  // namespace
}  // namespace orvak::tables::sample
