#include "data/grid_rows.h"

#include <gmock/gmock.h>

#include "data/tables/grupo.h"
#include "platform/tables/table_file.h"
#include "support/basics/temporary_root.h"

namespace orvak::data {
namespace {

TEST(GridRows, OnlyTheLoneFirstRowOfTheFileLeavesABlankOne) {
    struct Case {
        std::vector<int> deleted;
        std::vector<std::string> left;
    };
    const support::TemporaryRoot root;
    const tables::TableFile file{root.files(), root.files().home(), grupo::table};
    for (const Case& each : {Case{{1}, {"B"}}, {{2, 1}, {""}}, {{1, 2}, {}}, {{3}, {"A", "B", ""}}}) {
        tables::Table groups = file.create();
        for (const char* code : {"A", "B"}) groups.append(groups.blank().set(grupo::numero, code));

        for (const int number : each.deleted) ASSERT_TRUE(removeKeepingARow(groups, groups.read(number)));

        std::vector<std::string> left;
        for (const tables::Row& row : groups.rows()) left.push_back(row[grupo::numero]);
        EXPECT_EQ(left, each.left);
    }
}

TEST(GridRows, MovingOnPastTheLastRowAppendsABlankOne) {
    const support::TemporaryRoot root;
    const tables::TableFile file{root.files(), root.files().home(), grupo::table};
    tables::Table groups = file.create();
    for (const char* code : {"A", "B", "C"}) groups.append(groups.blank().set(grupo::numero, code));
    ASSERT_TRUE(groups.remove(*groups.read(2)));

    EXPECT_EQ(nextRowAppending(groups, *groups.read(1))[grupo::numero], "C") << "a deleted row is passed over";
    const tables::Row added = nextRowAppending(groups, *groups.read(3));
    EXPECT_EQ(added.number(), 4);
    EXPECT_EQ(added[grupo::numero], "");
}

}  // namespace
}  // namespace orvak::data
