/*
 * Checks that a write fence set on a file system turns down changes to one table with
 * `ErrorNumber::refused` while reads go on. The fixture stores three rows and a memo and installs
 * the fence lowered; the tests raise and lower it through the shared flag `up`. The first test
 * tries one kind of change after another and compares the bytes of both files each time. The
 * second shows that an opening made before the fence rose is not held by it, and that a refused
 * opening leaves no file behind.
 */
#include <memory>

#include "platform/tables/test_fixture.h"

namespace orvak::tables {
namespace {

using namespace sample;

/// Fences off the table named `item` while `up` says so.
class SampleFence final : public os::WriteFence {
public:
    // Null lets the write go on. The name is compared too, so a table such as `other` stays
    // writable while the fence is up.
    std::optional<Error> refusal(const os::FileSystem&, const os::Path& table) const override {
        if (!*up || table.name() != "item.dbf") return std::nullopt;
        return Error{ErrorNumber::refused, "fenced"};
    }

    // Shared, so that a test can flip it after the fence was handed to the file system; `refusal`
    // reads the current value at each call.
    std::shared_ptr<bool> up = std::make_shared<bool>(false);
};

class WriteFence : public Fixture {
protected:
    // The rows and the memo are written before the fence is set, so both files have content for
    // `stored` to compare.
    WriteFence() {
        Table items = tableWith({"A", "B", "C"});
        Row first = *items.find(byCodigo, {"A"});
        items.update(first, [](Row& row) { row.set(obs, "a memo"); }).orThrow();
        root.files().setWriteFence(fence);
    }

    /// The table's files, byte for byte.
    std::vector<std::string> stored() const {
        return {root.files().read(file().path()), root.files().read(file().memoPath())};
    }

    std::shared_ptr<SampleFence> fence = std::make_shared<SampleFence>();
};

TEST_F(WriteFence, AFencedOpeningRefusesEveryChangeBeforeAByteIsWritten) {
    *fence->up = true;
    const std::vector<std::string> before = stored();
    const Row first = *file().openForReading().find(byCodigo, {"A"});
    const auto changesMemo = [](Row& row) { row.set(obs, "another memo"); };
    // Each write opens the table inside its own call, so an exclusive opening is gone before the
    // next write starts. The refusal may thus come from the opening or from the change; the test
    // accepts either.
    const auto alone = [&] { return file().openExclusive().value(); };
    const std::vector<std::pair<const char*, std::function<void()>>> writes{
        {"append", [&] { file().open().append(item("D")); }},
        {"append many", [&] { file().open().appendAll(std::vector<Row>(600, item("E"))); }},
        {"commit",
         [&] {
             Table items = file().open();
             LockedRow row = items.lock(first).value();
             changesMemo(row);
             row.commit();
         }},
        {"update", [&] { file().open().update(first, changesMemo).orThrow(); }},
        {"update all",
         [&] {
             Table items = file().open();
             items.updateAll(items.rows(), changesMemo).orThrow();
         }},
        {"remove", [&] { file().open().remove(first).orThrow(); }},
        {"a batch",
         [&] {
             Table items = alone();
             items.batch([&] { items.append(item("F")); });
         }},
        {"clear", [&] { alone().clear(); }},
        {"pack", [&] { alone().pack(); }},
        {"made anew", [&] { static_cast<void>(file().create()); }},
        {"removed", [&] { file().remove().orThrow(); }},
        {"rebuilt", [&] { file().rebuild().orThrow(); }},
    };
    for (const auto& [how, write] : writes) {
        SCOPED_TRACE(how);
        EXPECT_THAT(write, throwsError(ErrorNumber::refused));
        EXPECT_EQ(stored(), before);
    }
    // What leaves a row as it was, and every read, pass.
    Table items = file().open();
    // An assertion that stops the test, as the next line dereferences the answer.
    ASSERT_TRUE(items.writeRefusal());
    EXPECT_EQ(items.writeRefusal()->message(), "fenced");
    LockedRow same = items.lock(first).value();
    EXPECT_NO_THROW(same.commit());
    EXPECT_EQ(column(items.rows(byDesc)), (Texts{"A", "B", "C"}));
    EXPECT_EQ(stored(), before);

    // Once the fence is down, as its job ended, the same opening writes again.
    *fence->up = false;
    EXPECT_FALSE(items.writeRefusal());
    EXPECT_NO_THROW(items.append(item("D")));
}

TEST_F(WriteFence, TheAnswerIsTheOpeningsAndAMissingTableIsNotMade) {
    {
        // The inner block closes this opening before the table is removed further down.
        Table before = file().open();
        *fence->up = true;
        // Opened before the fence went up: the job that it is for could not have begun while this opening stood.
        EXPECT_FALSE(before.writeRefusal());
        EXPECT_NO_THROW(before.append(item("D")));
        // Asked at the same moment as `before`, a new opening gets the other answer.
        EXPECT_TRUE(file().open().writeRefusal());
        EXPECT_TRUE(file().writeRefusal());
        // A reading opening, and another table, are not fenced.
        EXPECT_FALSE(file().openForReading().writeRefusal());
        EXPECT_NO_THROW(file().at("other").create().append(item("X")));
    }
    *fence->up = false;
    file().remove().orThrow();
    *fence->up = true;
    // The table is gone by now, so this call would have to create it.
    EXPECT_THAT([&] { static_cast<void>(file().openOrCreate()); }, throwsError(ErrorNumber::refused));
    EXPECT_FALSE(file().exists());
    *fence->up = false;
    EXPECT_FALSE(file().openOrCreate().writeRefusal());
}

}  // namespace
}  // namespace orvak::tables
