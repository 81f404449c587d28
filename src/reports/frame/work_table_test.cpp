/*
 * Checks how a work table fits values to its fields, and how the helpers for bounds, filtering,
 * sorting and totals treat blanks, order and decimals. Each test builds its own small table or
 * list in memory, so none depends on another. Values go in through the table, which applies the
 * field's width and decimals, and are read back by field index.
 */
#include "reports/frame/work_table.h"

#include <gtest/gtest.h>

namespace orvak::reports {
namespace {

TEST(WorkTable, StoresAsTheFieldKeepsIt) {
    WorkTable table{{textField("desc", 5), numberField("quantidade", 7), numberField("total1", 12, 2)}};
    WorkTable::Row& row = table.append();
    EXPECT_EQ(row[1], print::Value{Decimal{}});
    table.store(row, 0, std::string{"CAMISÃO AZUL"});
    // Halves round away from zero: without decimals 2.5 becomes 3, and with two decimals 10.005
    // becomes 10.01. The -10.005 below tells this apart from rounding upwards, which would give
    // -10.00.
    table.store(row, 1, "2.5"_d);
    table.store(row, 2, "10.005"_d);
    // The sum is fitted to the field again: 10.01 + 0.004 = 10.014, which is kept as 10.01.
    table.add(row, 2, "0.004"_d);
    EXPECT_EQ(row[0], print::Value{std::string{"CAMIS"}});
    EXPECT_EQ(row[1], print::Value{"3"_d});
    EXPECT_EQ(row[2], print::Value{"10.01"_d});
    EXPECT_EQ(table.printRows().fields, (std::vector<std::string>{"desc", "quantidade", "total1"}));

    // The typed stores keep values as the generic one does, whatever the field held before.
    WorkTable::Row& typed = table.append();
    table.storeText(typed, 0, "CAMISÃO AZUL");
    table.storeNumber(typed, 1, "2.5"_d);
    table.storeNumber(typed, 2, "-10.005"_d);
    EXPECT_EQ(typed[0], print::Value{std::string{"CAMIS"}});
    EXPECT_EQ(typed[1], print::Value{"3"_d});
    EXPECT_EQ(typed[2], print::Value{"-10.01"_d});
    // A number goes into the text field first, so that storeText must replace a value of another
    // type.
    table.store(typed, 0, "1"_d);
    table.storeText(typed, 0, "AB");
    EXPECT_EQ(typed[0], print::Value{std::string{"AB"}});
}

TEST(WorkTable, EqualsIsAPrefixTestUnlessTheBoundIsAsLong) {
    struct Case {
        std::string_view value;
        std::string_view bound;
        bool matches;
    };
    // An empty bound matches as a prefix, but a bound of blanks does not match 01001.
    for (const Case& test : std::initializer_list<Case>{{"01001", "", true},
                                                        {"01001", "010", true},
                                                        {"01001", "011", false},
                                                        {"01001", "01001", true},
                                                        {"01001", "     ", false},
                                                        {"     ", "     ", true},
                                                        {"010", "010  ", true},
                                                        {"010", "0101", false}}) {
        EXPECT_EQ(matchesBound(test.value, test.bound), test.matches) << test.value << " = " << test.bound;
    }
}

TEST(WorkTable, TotalsEachRunOfAStableOrderExactly) {
    struct Item {
        std::string key;
        int order;
        Decimal quantity;
    };
    std::vector<Item> items{{"B", 1, "0.4"_d}, {"A", 2, "1"_d}, {"B", 3, "0.4"_d}, {"B", 4, "0.4"_d}, {"C", 5, 0}};
    items = filtered(items, [](const Item& item) { return item.quantity != 0; });
    // A stands between the B items until this sort; stability keeps order 1 ahead of 3 and 4.
    sortStably(items, [](const Item& item) { return item.key; });
    const auto totals = totalsByRuns(
        items, [](const Item& item) { return item.key; },
        [](Item& total, const Item& item) { total.quantity += item.quantity; });
    ASSERT_EQ(totals.size(), 2U);
    EXPECT_EQ(totals[0].order, 2);
    EXPECT_EQ(totals[1].order, 1);  // the first of its run stands for it
    EXPECT_EQ(totals[1].quantity, "1.2"_d);
}

}  // namespace
}  // namespace orvak::reports
