/*
 * Drives tables through long random sequences, repeats each change on a vector of plain rows and
 * compares the two. A single operation changes both sides, searches by key are compared now and
 * then, and the whole content after each round. The vector stays a valid model only while it
 * follows the table, so bulk updates, packing and clearing have their counterpart on it.
 */
#include <random>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/test_fixture.h"
#include "platform/tables/test_model.h"

namespace orvak::tables::sample {
namespace {

/// Counts the index files that are built, as opposed to kept up.
struct BuildCounter : os::DiskHook {
    std::size_t admit(const os::DiskChange& change) override {
        if (change.kind == os::DiskChange::Kind::create && change.path.extension() == ".idx") ++builds;
        return change.size;
    }

    int builds = 0;
};

/// Does the same random things to a table and to a vector.
class RandomOperations : public Fixture {
protected:
    // The limit must be at least 1, which is why `operate` asks first whether the model is empty.
    int below(int limit) { return std::uniform_int_distribution{0, limit - 1}(random); }

    // Codes repeat often, with 400 of them for at least 1,600 steps. The memo has up to 2 * 299 =
    // 598 letters and is empty in over a third of the rows.
    Row randomRow() {
        const std::string names[]{"café", "CAFE", "Água", "", "zebra"};
        return item(std::to_string(below(400)), format("{} {}", names[below(5)], below(50)))
            .set(quant, Decimal::scaled(below(4000) - 2000, 2))
            .set(emp, below(4) == 0 ? "07" : "00")
            .set(data, below(9) == 0 ? Date{} : Date{2023, 12, 1} + below(90))
            .set(obs, std::string(below(3) * below(300), 'm'));
    }

    // Of the ten choices, 0 to 4 append, 5 to 7 overwrite a row, 8 only recalls it and 9 deletes
    // it. Overwriting ends in a recall too, because that commits; without it the new values would
    // be dropped.
    void operate(Table& items) {
        const int choice = below(10);
        if (model.empty() || choice < 5) {
            const Row row = randomRow();
            model.push_back(Plain::of(row, items.append(row)));
            return;
        }
        Plain& plain = model[below(std::ssize(model))];
        auto locked = items.lock(plain.number);
        // The row must be as the last change left it, whichever terminal made that.
        ASSERT_EQ(Plain::of(*locked), plain);
        if (choice < 8) locked->copyFrom(randomRow());
        plain = Plain::of(*locked);
        plain.deleted = choice == 9;
        if (plain.deleted) return locked->remove();
        locked->recall();
    }

    // The prefix 4 fits the codes 4 and 40 to 49, and the exact match then narrows the same list
    // to 4.
    void expectSeeksAgree(const Table& items) {
        const std::string prefix = std::to_string(below(40));
        Model expected = inOrderOf(byCodigo, model);
        std::erase_if(expected, [&](const Plain& row) { return !row.codigo.starts_with(prefix); });
        EXPECT_EQ(plainRows(items.startingWith(byCodigo, prefix)), expected);
        std::erase_if(expected, [&](const Plain& row) { return row.codigo != prefix; });
        EXPECT_EQ(plainRows(items.matching(byCodigo, prefix)), expected);
    }

    std::mt19937 random{2024};
    Model model;
};

TEST_F(RandomOperations, OfTwoTerminalsAgreeWithTheModelWithoutRebuildingAnIndex) {
    // Comes before the hook is set, or these builds would be counted.
    file().open().reindex();
    const auto counter = std::make_shared<BuildCounter>();
    root.files().setHook(counter);
    Table terminals[]{file().open(), file().open()};
    for (int round = 0; round < 6 && !HasFailure(); ++round) {
        for (int step = 0; step < 400; ++step) {
            operate(terminals[below(2)]);
            if (step % 100 == 0) expectSeeksAgree(terminals[below(2)]);
        }
        expectAgrees(terminals[round % 2], model);
    }

    // Moving every row out of the conditional index takes its tree down to nothing.
    Table& items = terminals[0];
    // Deleted rows are included, as the loop over the model changes those too.
    items.updateAll(items.rows().withDeleted(), [](Row& row) { row.set(emp, "07").set(desc, "x"); }).orThrow();
    for (Plain& row : model) std::tie(row.emp, row.desc) = std::pair{"07", "x"};
    for (int step = 0; step < 50; ++step) operate(items);
    expectAgrees(terminals[1], model);
    EXPECT_EQ(counter->builds, 0);

    items.reindex();
    EXPECT_EQ(counter->builds, std::ssize(indexes));
    expectAgrees(terminals[1], model);
}

TEST_F(RandomOperations, InBatchesWithPackingAndClearingAgreeWithTheModel) {
    for (int round = 0; round < 4 && !HasFailure(); ++round) {
        {
            Table items = *file().openExclusive();
            items.batch([&] {
                for (int step = 0; step < 400; ++step) {
                    operate(items);
                    if (step % 50 == 0) expectSeeksAgree(items);
                }
            });
            if (round == 1) {
                items.pack();
                // Later rounds lock rows by number, so the model must take over the numbers after
                // packing.
                model = packed(model);
            }
            if (round == 2) {
                items.clear();
                model.clear();
            }
        }
        expectAgrees(file().open(), model);
    }
}

}  // namespace
}  // namespace orvak::tables::sample
